// The shared field of the quieter 3D voices, mixed on its own (no renderer):
// where a voice is, how it glides, ends, fades, holds and loses its highs.

#include "engine/audio/FieldMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/synth/Dsp.h"
#include "tests/engine/audio/MixProbe.h"

using namespace engine;

namespace {

// Pulls frames out of FieldMix block by block and measures the interleaved four-channel field and
// the mono send it writes. Voices are started on noise clips with the parameters from Open(),
// Mix() collects the output in a Block, and the tests compare channel levels, correlation and clip
// positions. A voice glides, fades and runs through its clip as frames are pulled, so the number
// and size of the Mix() calls before a check decide which moment it measures.
constexpr int kBlock = 512;

// The fixed seed makes the noise repeatable from run to run. A rate other than 48000 makes the
// mixer resample the clip.
std::shared_ptr<const AudioClip> Noise(float seconds, int rate = 48000) {
  auto c = std::make_shared<AudioClip>(synth::Blank(seconds, rate));
  synth::Noise n(11);
  for (float& s : c->samples) s = 0.5f * n.Bipolar();
  return c;
}

// The field holds kChannels floats per frame, interleaved, while the send holds one float per
// frame.
struct Block {
  std::vector<float> field, send;
  // One channel (0 W, 1 X, 2 Y, 3 Z) of the field.
  std::vector<float> Channel(int c) const {
    std::vector<float> out;
    // With four channels, channel 2 is read from samples 2, 6, 10 and so on.
    for (size_t i = static_cast<size_t>(c); i < field.size(); i += FieldMix::kChannels) out.push_back(field[i]);
    return out;
  }
};

Block Mix(FieldMix& mix, int frames) {
  // For 512 frames this makes 2048 field floats and 512 send floats, all zero before the mixer
  // runs, so nothing carries over from an earlier block.
  Block b{std::vector<float>(FieldMix::kChannels * static_cast<size_t>(frames)), std::vector<float>(static_cast<size_t>(frames))};
  mix.Mix(frames, b.field.data(), b.send.data());
  return b;
}

float Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += static_cast<double>(s) * s;
  // An empty vector counts as silence; without the test it would divide by zero.
  return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

// Correlation of two channels' samples, scaled like their RMS product.
float Agreement(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += static_cast<double>(a[i]) * b[i];
  // Gives about +1 for equal waveforms and -1 for inverted ones, whatever their levels. The small
  // constant keeps a silent channel from dividing by zero. Needs a non-empty `a`, and a `b` at
  // least as long.
  return static_cast<float>(sum / static_cast<double>(a.size())) / (Rms(a) * Rms(b) + 1e-12f);
}

// Looping by default, so that a clip shorter than the measurement does not fall silent in the
// middle of it.
FieldVoiceParams Open(Vec3 direction = {0, 0, 1}) {
  FieldVoiceParams p;
  p.gain = 0.5f;
  p.direction = direction;
  p.send = 0.5f;
  p.loop = true;
  return p;
}

struct Place {
  const char* name;
  Vec3 direction;
  int channel;  // the channel carrying it besides W
  float sign;   // in phase with W (+1) or against it (-1)
};

class FieldMixPlaces : public ::testing::TestWithParam<Place> {};

}  // namespace

TEST_P(FieldMixPlaces, AVoiceIsHeardFromItsDirection) {
  const Place& place = GetParam();
  FieldMix mix;
  mix.Start(Noise(1.0f), Open(place.direction), 0);
  Mix(mix, kBlock);  // the gains glide in over the first block
  Block b = Mix(mix, 4 * kBlock);
  const auto w = b.Channel(0);
  // The checks below divide by this level, so a silent W has to end the test here.
  ASSERT_GT(Rms(w), 0.01f);
  // W carries the sound 3 dB down; the channel facing it carries all of it.
  EXPECT_NEAR(Rms(b.Channel(place.channel)) / Rms(w), std::sqrt(2.0f), 0.01f);
  EXPECT_NEAR(Agreement(w, b.Channel(place.channel)), place.sign, 0.01f);
  // Each place lies exactly on one axis, so the two remaining directional channels must stay
  // practically silent. W is left out because it carries sound from everywhere.
  for (int c = 1; c < FieldMix::kChannels; ++c) {
    if (c == place.channel) continue;
    EXPECT_LT(Rms(b.Channel(c)), 1e-4f) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, FieldMixPlaces,
                         ::testing::Values(Place{"Ahead", {0, 0, 1}, 1, 1}, Place{"Behind", {0, 0, -1}, 1, -1},
                                           Place{"Left", {-1, 0, 0}, 2, 1}, Place{"Right", {1, 0, 0}, 2, -1},
                                           Place{"Above", {0, 1, 0}, 3, 1}),
                         [](const ::testing::TestParamInfo<Place>& p) { return std::string(p.param.name); });

TEST(FieldMix, AVoiceGlidesInAndFadesOutWithoutAJump) {
  FieldMix mix;
  const uint64_t v = mix.Start(Noise(2.0f), Open(), 0);
  auto first = Mix(mix, kBlock).Channel(0);
  EXPECT_LT(std::fabs(first[0]), 1e-3f) << "started at full level";
  // Only the last 64 of the 512 frames are measured, where the glide is nearly complete.
  EXPECT_GT(Rms(std::vector<float>(first.end() - 64, first.end())), 0.05f);
  mix.Fade(v);
  // The fade has this one block to run its course, so its very last sample must already be near
  // zero.
  auto last = Mix(mix, kBlock).Channel(0);
  EXPECT_LT(std::fabs(last.back()), 1e-3f) << "the fade did not reach silence";
  // One more block shows that nothing is left over, and by then the voice must have been dropped
  // from the count.
  EXPECT_LT(Rms(Mix(mix, kBlock).Channel(0)), 1e-6f);
  EXPECT_EQ(mix.voiceCount(), 0u);
}

TEST(FieldMix, AOneShotEndsAndPitchSetsItsPace) {
  FieldMix mix;
  FieldVoiceParams fast = Open();
  fast.loop = false;
  fast.pitch = 2;
  const uint64_t quick = mix.Start(Noise(0.5f, 24000), fast, 0);  // 12000 frames at 24 kHz
  fast.pitch = 1;
  const uint64_t slow = mix.Start(Noise(0.5f, 24000), fast, 0);
  Mix(mix, 4800);  // 0.1 s of output
  // Positions are in seconds of the clip: 0.1 s of output at pitch 2 has used up 0.2 s. The
  // expected place lies kLeadFrames output frames earlier, and at pitch 2 each of those covers
  // twice as much of the clip.
  EXPECT_NEAR(mix.Position(quick), 0.2 - FieldMix::kLeadFrames * 2.0 / 48000, 1e-3);
  EXPECT_NEAR(mix.Position(slow), 0.1 - FieldMix::kLeadFrames * 1.0 / 48000, 1e-3);
  // Now 16800 frames, or 0.35 s, have been mixed, which is still short of the slow voice's 0.5 s.
  Mix(mix, 12000);  // the quick one (0.25 s of output) is over
  EXPECT_FALSE(mix.Sounding(quick));
  EXPECT_TRUE(mix.Sounding(slow));
  // At 28800 frames, or 0.6 s, the slow voice has run out as well.
  Mix(mix, 12000);
  EXPECT_FALSE(mix.Sounding(slow));
}

TEST(FieldMix, AClipKeptAs16BitMixesLikeItsFloats) {
  auto made = Noise(0.5f, 44100);
  // Packing works on a copy, so `made` keeps its float samples for the comparison.
  auto packed = std::make_shared<AudioClip>(*made);
  packed->Pack();
  FieldMix a, b;
  // A unit vector between two axes, so that more than one directional channel carries sound.
  FieldVoiceParams p = Open({0.6f, 0, 0.8f});
  p.loop = false;
  // Each output frame moves 44100 * 1.3 / 48000 = 1.194 samples through the clip, so reads fall
  // between samples and the resampling of both formats is compared too.
  p.pitch = 1.3f;
  a.Start(made, p, 0);
  b.Start(packed, p, 0);
  // The clip lasts 0.5 / 1.3 = 0.385 s, about 18460 frames, and 40 blocks make 20480.
  for (int block = 0; block < 40; ++block) {  // past the one-shot's end
    const Block x = Mix(a, kBlock), y = Mix(b, kBlock);
    for (size_t i = 0; i < x.field.size(); ++i) ASSERT_NEAR(x.field[i], y.field[i], 1e-4f) << block << " " << i;
    for (size_t i = 0; i < x.send.size(); ++i) ASSERT_NEAR(x.send[i], y.send[i], 1e-4f) << block << " " << i;
  }
  EXPECT_EQ(a.Sounding(1), b.Sounding(1));
}

TEST(FieldMix, AHandedOverVoiceLinesUpWithWhatIsHeardNow) {
  FieldMix mix;
  // The last argument marks a hand-over: the position must read exactly 1.5 at once and 1.6 after
  // 0.1 s, without the kLeadFrames offset of an ordinary start.
  const uint64_t v = mix.Start(Noise(4.0f), Open(), 1.5, true);
  EXPECT_NEAR(mix.Position(v), 1.5, 1e-6);
  Mix(mix, 4800);
  EXPECT_NEAR(mix.Position(v), 1.6, 1e-4);
}

TEST(FieldMix, AHeldVoiceIsSilentAndKeepsItsPlace) {
  FieldMix mix;
  FieldVoiceParams p = Open();
  const uint64_t v = mix.Start(Noise(4.0f), p, 0);
  Mix(mix, 4800);
  p.held = true;
  mix.Set(v, p);
  Mix(mix, kBlock);  // glides out
  // Read after the glide-out block, so whatever that block used of the clip does not count as
  // drift.
  const double at = mix.Position(v);
  EXPECT_LT(Rms(Mix(mix, 4800).Channel(0)), 1e-6f);
  EXPECT_NEAR(mix.Position(v), at, 1e-9);
  p.held = false;
  mix.Set(v, p);
  // Lets the gain glide back in before the level is measured.
  Mix(mix, kBlock);
  EXPECT_GT(Rms(Mix(mix, kBlock).Channel(0)), 0.05f);
}

TEST(FieldMix, AVoiceBehindAWallLosesItsHighsAndKeepsSomeOfTheRoom) {
  auto clip = Noise(2.0f);
  // Each call builds its own mixer, so no filter or gain state passes from the open case to the
  // walled one.
  auto hear = [&](float gain, float gainHF, float sendHF) {
    FieldMix mix;
    FieldVoiceParams p = Open();
    // Scales the 0.5 from Open(), so a factor of 0.4 gives a gain of 0.2.
    p.gain *= gain;
    p.gainHF = gainHF;
    p.sendHF = sendHF;
    mix.Start(clip, p, 0);
    Mix(mix, kBlock);
    Block b = Mix(mix, 24000);
    std::vector<float> dry, room;
    // The probe expects interleaved stereo, so each mono sample is written twice; both() then
    // gives the mono level.
    for (float s : b.Channel(0)) dry.push_back(s), dry.push_back(s);
    for (float s : b.send) room.push_back(s), room.push_back(s);
    return std::pair{mixprobe::Rms(dry, 2000).both(), mixprobe::Rms(room, 2000).both()};
  };
  const auto open = hear(1, 1, 1);
  const auto walled = hear(0.4f, 0.1f, 0.5f);  // as the voice bank muffles a voice behind a wall
  EXPECT_LE(mixprobe::Db(walled.first / open.first), -6.0f);
  // The send must lose at least 3 dB less of its highs than the direct sound does.
  EXPECT_GT(mixprobe::Db(walled.second / open.second), mixprobe::Db(walled.first / open.first) + 3.0f)
      << "more of the room than of the source is heard through a wall";
}

TEST(FieldMix, AVoiceNeverHeardGoesAtOnceWhenFaded) {
  FieldMix mix;
  // Mix() is never called here, so Fade() itself has to remove a voice that has not sounded yet.
  for (int i = 0; i < 1000; ++i) mix.Fade(mix.Start(Noise(0.1f), Open(), 0));
  EXPECT_EQ(mix.voiceCount(), 0u) << "nothing pulls the sound: faded voices must not pile up";
}
