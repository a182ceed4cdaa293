// The mix's last stage: nothing above the ceiling gets through, quiet sound
// passes untouched, and the gain glides instead of jumping.

#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs computed stereo sounds through Limiter in place and compares the result with an untouched
// copy of the input. The output lags by kDelay frames, so out[i] belongs to in[i - 2 * kDelay],
// the factor of two standing for the interleaved channels. From such pairs the tests derive the
// gain applied, its steps and its recovery.
constexpr float kCeiling = 0.98f;
constexpr int kDelay = Limiter::kLookahead - 1;

// `seconds` of stereo, both channels from `wave(i)`, the right one at half level.
std::vector<float> Stereo(float seconds, const std::function<float(int)>& wave) {
  std::vector<float> out;
  // Half a second gives 24000 frames, which is 48000 floats.
  for (int i = 0; i < static_cast<int>(seconds * 48000); ++i) out.push_back(wave(i)), out.push_back(0.5f * wave(i));
  return out;
}

float Sine(int i, float level, float hz = 440) { return level * std::sin(6.2831853f * hz * static_cast<float>(i) / 48000); }

struct Loud {
  const char* name;
  std::function<float(int)> wave;
};

class LimiterHolds : public ::testing::TestWithParam<Loud> {};

}  // namespace

TEST_P(LimiterHolds, NoSampleAboveTheCeilingAndTheGainGlides) {
  std::vector<float> in = Stereo(0.5f, GetParam().wave), out = in;
  Limiter limiter(kCeiling);
  // In blocks of an awkward size: the state carries over.
  for (size_t at = 0; at < out.size(); at += 2 * 300)
    limiter.Process(out.data() + at, static_cast<int>(std::min<size_t>(300, (out.size() - at) / 2)));
  // A negative lastGain means that no gain has been measured yet, so the first one is not counted
  // as a step.
  float peak = 0, largestGainStep = 0, lastGain = -1;
  for (size_t i = 2 * kDelay; i < out.size(); i += 2) {
    peak = std::max({peak, std::fabs(out[i]), std::fabs(out[i + 1])});
    const float x = in[i - 2 * kDelay];
    // Near a zero crossing the quotient would be meaningless or divide by zero, so only clearly
    // audible samples give a gain.
    if (std::fabs(x) > 0.05f) {
      const float gain = out[i] / x;
      if (lastGain >= 0) largestGainStep = std::max(largestGainStep, std::fabs(gain - lastGain));
      lastGain = gain;
    }
  }
  EXPECT_LE(peak, kCeiling + 1e-5f);
  EXPECT_GT(peak, 0.9f * kCeiling) << "held far under the ceiling";
  EXPECT_LT(largestGainStep, 0.25f) << "the gain jumped";
}

// The spike of 10 needs a gain of about 0.098 for a single sample, the tone needs lasting
// reduction, and the burst makes the gain fall and recover within one sound.
INSTANTIATE_TEST_SUITE_P(
    Sounds, LimiterHolds,
    ::testing::Values(Loud{"ASpikeInSilence", [](int i) { return i == 9000 ? 10.0f : 0.0f; }},
                      Loud{"AToneThreeTimesTooLoud", [](int i) { return Sine(i, 3.0f); }},
                      Loud{"ABurstInAQuietTone",
                           [](int i) { return i > 6000 && i < 7000 ? Sine(i, 4.0f, 90) : Sine(i, 0.3f); }}),
    [](const ::testing::TestParamInfo<Loud>& p) { return std::string(p.param.name); });

// A level of 0.9 stays below the 0.98 ceiling, so the gain must be exactly 1 and the samples are
// compared for equality, not closeness.
TEST(Limiter, QuietSoundPassesUntouchedAMillisecondLate) {
  std::vector<float> in = Stereo(0.2f, [](int i) { return Sine(i, 0.9f); }), out = in;
  Limiter limiter(kCeiling);
  limiter.Process(out.data(), static_cast<int>(out.size() / 2));
  // The delay line starts out empty, so the first kDelay frames are silent.
  for (size_t i = 0; i < 2 * kDelay; ++i) EXPECT_EQ(out[i], 0.0f);
  for (size_t i = 2 * kDelay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - 2 * kDelay]) << "at " << i;
}

TEST(Limiter, AfterALoudMomentTheGainComesBack) {
  std::vector<float> in = Stereo(1.0f, [](int i) { return i < 4800 ? Sine(i, 3.0f) : Sine(i, 0.5f); }), out = in;
  Limiter limiter(kCeiling);
  limiter.Process(out.data(), static_cast<int>(out.size() / 2));
  // Half a second after the loud part the quiet tone is at its own level again.
  double sumIn = 0, sumOut = 0;
  // Measuring starts at frame 36000, which is 0.65 s after the loud part ends at frame 4800.
  for (size_t i = 2 * 36000; i < out.size(); i += 2) {
    sumIn += static_cast<double>(in[i - 2 * kDelay]) * in[i - 2 * kDelay];
    sumOut += static_cast<double>(out[i]) * out[i];
  }
  // The sums are energies, hence the factor 10 and not 20; the recovered level may differ by 0.2
  // dB.
  EXPECT_NEAR(10 * std::log10(sumOut / sumIn), 0.0, 0.2);
}
