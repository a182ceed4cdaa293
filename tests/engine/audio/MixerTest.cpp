// The mixer rendered directly, with no device.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {
std::shared_ptr<const AudioClip> Ramp(size_t n, int rate = 48000) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = rate;
  for (size_t i = 0; i < n; ++i) c->samples.push_back(0.5f * std::sin(0.05f * static_cast<float>(i)) + 0.1f);
  return c;
}
// Whole periods of a sine: loops without a seam.
std::shared_ptr<const AudioClip> LoopTone(size_t n) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = 48000;
  // Two full periods fit into n samples; with n = 300 that is 150 samples each, or 320 Hz.
  for (size_t i = 0; i < n; ++i) c->samples.push_back(0.5f * std::sin(6.2831853f * 2.0f * static_cast<float>(i) / n));
  return c;
}
std::vector<float> Render(Mixer& m, int frames) {
  // The odd fill value exposes any sample that the mixer leaves unwritten, even where silence is
  // expected.
  std::vector<float> out(2 * static_cast<size_t>(frames), 123.0f);
  m.Render(out.data(), frames);
  return out;
}
float Peak(const std::vector<float>& v) {
  float p = 0;
  for (float s : v) p = std::max(p, std::fabs(s));
  return p;
}
}  // namespace

TEST(Mixer, PlaysAClipSampleForSampleAtItsGains) {
  Mixer m(48000);
  auto clip = Ramp(1000);
  // Clip rate and mixer rate match at pitch 1, so output frame i is clip sample i. An id of 0
  // would mean that the voice was refused.
  ASSERT_NE(m.Start({clip, {1.0f, 0.5f}, 1.0f, false, 0.0}), 0u);
  auto out = Render(m, 1200);
  for (size_t i = 0; i < 1000; ++i) {
    ASSERT_NEAR(out[2 * i], clip->samples[i], 1e-6f) << i;
    ASSERT_NEAR(out[2 * i + 1], 0.5f * clip->samples[i], 1e-6f) << i;
  }
  for (size_t i = 1000; i < 1200; ++i) EXPECT_EQ(out[2 * i], 0.0f);  // finished: silence, buffer overwritten
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, VolumeZeroAddsNothing) {
  Mixer m;
  auto clip = Ramp(4800);
  m.Start({clip, {1, 1}, 1.0f, true, 0.0});
  auto alone = Render(m, 2000);
  Mixer m2;
  m2.Start({clip, {1, 1}, 1.0f, true, 0.0});
  m2.Start({Ramp(3000), {0, 0}, 1.3f, true, 0.0});
  // Compared exactly: a voice at zero gain must not alter even the last bit, although it runs at
  // another pitch.
  EXPECT_EQ(Render(m2, 2000), alone);
}

TEST(Mixer, VoicesSumAndTheResultIsKeptWithinFullScale) {
  Mixer m;
  auto clip = Ramp(500);
  m.Start({clip, {0.5f, 0.5f}, 1.0f, false, 0.0});
  m.Start({clip, {0.25f, 0.25f}, 1.0f, false, 0.0});
  auto out = Render(m, 500);
  for (size_t i = 0; i < 500; ++i) ASSERT_NEAR(out[2 * i], 0.75f * clip->samples[i], 1e-6f);
  Mixer loud;
  for (int k = 0; k < 8; ++k) loud.Start({clip, {1, 1}, 1.0f, false, 0.0});
  // Eight voices peaking at 0.6 would add up to 4.8 without a limit.
  EXPECT_LE(Peak(Render(loud, 500)), 1.0f);
}

TEST(Mixer, PitchAndClipRateSetTheSpeed) {
  Mixer m(48000);
  m.Start({Ramp(1000), {1, 1}, 2.0f, false, 0.0});   // twice as fast: 500 frames
  m.Start({Ramp(1000, 24000), {1, 1}, 1.0f, false, 0.0});  // half-rate clip: 2000 frames
  Render(m, 600);
  EXPECT_EQ(m.voiceCount(), 1u);
  // After 1900 frames the half-rate clip is still 100 short of its end; the next 200 carry it
  // past.
  Render(m, 1300);
  EXPECT_EQ(m.voiceCount(), 1u);
  Render(m, 200);
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, LoopsWrapAndStopFadesOutWithoutAClick) {
  Mixer m;
  uint64_t id = m.Start({LoopTone(300), {1, 1}, 1.0f, true, 0.0});
  // These 5000 frames run through the 300-sample clip more than sixteen times.
  Render(m, 5000);
  EXPECT_EQ(m.voiceCount(), 1u);
  // The voice is not cut here: the next render must still carry its fade, which ends in exact
  // silence. The tone itself moves by at most about 0.021 per sample, which leaves room for the
  // fade under the 0.05 limit.
  m.Stop(id);
  auto out = Render(m, 1000);
  // The fade: no jump larger than the clip's own slope plus the ramp.
  for (size_t i = 1; i < 1000; ++i) ASSERT_LT(std::fabs(out[2 * i] - out[2 * i - 2]), 0.05f);
  EXPECT_EQ(out[2 * 999], 0.0f);
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, GainChangesGlide) {
  Mixer m;
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = 48000;
  // With a constant clip the output is simply 0.5 times the gain, so the glide can be read
  // directly from the samples.
  c->samples.assign(48000, 0.5f);
  uint64_t id = m.Start({c, {1, 1}, 1.0f, false, 0.0});
  Render(m, 100);
  m.Set(id, {0, 0}, 1.0f);
  auto out = Render(m, 1000);
  EXPECT_GT(out[0], 0.45f);           // still near the old gain
  // Frame 300 is 6.25 ms after the change.
  EXPECT_LT(out[2 * 300], 1e-6f);     // at the new gain within a few milliseconds
  for (size_t i = 1; i < 300; ++i) ASSERT_LE(out[2 * i], out[2 * i - 2] + 1e-6f);
}

TEST(Mixer, RejectsEmptyClipsAndBadNumbers) {
  Mixer m;
  EXPECT_EQ(m.Start({nullptr, {1, 1}, 1.0f, false, 0.0}), 0u);
  EXPECT_EQ(m.Start({std::make_shared<AudioClip>(), {1, 1}, 1.0f, false, 0.0}), 0u);
  // The returned id is not checked, so the voice may be refused or its numbers corrected, as long
  // as every output sample is finite.
  m.Start({Ramp(100), {NAN, INFINITY}, NAN, false, 0.0});
  auto out = Render(m, 200);
  for (float s : out) ASSERT_TRUE(std::isfinite(s));
  m.Stop(999);  // unknown ids are ignored
}
