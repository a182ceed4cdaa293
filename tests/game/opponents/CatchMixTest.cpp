// The loudest moment of the game: a catch starts the kick, the death sting
// and a laugh in the same frame. The mix stays under full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "tests/harness/Harness.h"

TEST(CatchMix, KickStingAndLaughTogetherNeverReachFullScale) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(R"({"objects": [
    {"name": "KillCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]}]})"));
  h.Step();
  // A sound that fails to load stops the test, since a missing one would make the mix quieter and
  // the upper limit easier to keep.
  for (const char* sound : {"sound/kickSound", "sound/deadman", "soundHuman/SoundGrannyLaught2"})
    ASSERT_NE(h.world().Instantiate(sound), nullptr) << sound;
  float peak = 0;
  // Two samples, left and right, for each of the 800 frames rendered per step.
  std::vector<float> buf(2 * 800);
  for (int frame = 0; frame < 240; ++frame) {
    h.Step();
    engine::AudioDevice::Render(buf.data(), 800);
    // The absolute value counts, because a negative swing can reach full scale too.
    for (float s : buf) peak = std::max(peak, std::fabs(s));
  }
  EXPECT_LT(peak, 1.0f) << "the mix reached full scale";
  // Without a lower limit, silence would pass the test.
  EXPECT_GT(peak, 0.3f) << "the catch should be loud";
}

TEST(CatchMix, EvenFarLouderPilesOfSoundStayUnderFullScale) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(R"({"objects": [
    {"name": "KillCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]}]})"));
  h.Step();
  // Three copies of four sounds give twelve at once, enough to need the limiter.
  for (int k = 0; k < 3; ++k)
    for (const char* sound : {"sound/kickSound", "sound/deadman", "soundHuman/SoundGrannyLaught2", "sound/soundDogAttack"})
      ASSERT_NE(h.world().Instantiate(sound), nullptr) << sound;
  float peak = 0;
  std::vector<float> buf(2 * 800);
  for (int frame = 0; frame < 120; ++frame) {
    h.Step();
    engine::AudioDevice::Render(buf.data(), 800);
    for (float s : buf) peak = std::max(peak, std::fabs(s));
  }
  EXPECT_LT(peak, 1.0f) << "the limiter let the mix reach full scale";
  // The peak has to land between 0.9 and 1.0: held down by the limiter, but not turned down
  // further than needed.
  EXPECT_GT(peak, 0.9f) << "a pile this loud should be held at the ceiling";
}
