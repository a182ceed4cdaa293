// Being spotted is heard: a stinger strikes as a sighting begins, the pulse
// plays while it lasts and fades when it ends.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "game/opponents/SightingStinger.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using game::VariblesGlobal;

struct Stinger {
  harness::Harness h;
  game::SightingStinger* s = nullptr;

  Stinger() {
    if (!h.LoadJson(R"({"objects": [
        {"name": "Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
        {"prefab": "Sound/SightingStinger", "name": "SightingStinger"}]})"))
      return;
    h.Step();
    s = h.Get<game::SightingStinger>("SightingStinger");
  }
  // Steps `seconds`, rendering the mix alongside; the RMS of the last 0.25 s.
  float Run(float seconds) {
    std::vector<float> buf(2 * 800), tail;
    for (float t = 0; t < seconds; t += h.frameTime()) {
      h.Step();
      engine::AudioDevice::Render(buf.data(), 800);
      tail.insert(tail.end(), buf.begin(), buf.end());
      if (tail.size() > 2 * 12000) tail.erase(tail.begin(), tail.begin() + 1600);
    }
    double sum = 0;
    for (float x : tail) sum += static_cast<double>(x) * x;
    return tail.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / tail.size()));
  }
};

}  // namespace

TEST(SightingStinger, StrikesOnASightingPulsesWhileSeenAndFadesAfter) {
  Stinger st;
  ASSERT_NE(st.s, nullptr);
  EXPECT_LT(st.Run(0.5f), 1e-4f) << "silent while nobody sees the player";
  VariblesGlobal::DogSee = 1;
  float during = st.Run(1.5f);
  EXPECT_EQ(st.s->stingers(), 1);
  EXPECT_EQ(st.s->level(), 1.0f);
  EXPECT_GT(during, 0.01f);
  VariblesGlobal::DogSee = 0;
  EXPECT_LT(st.Run(3.5f), 1e-4f) << "faded out once the sighting ended";
  EXPECT_EQ(st.s->level(), 0.0f);
}

TEST(SightingStinger, ASightingSoonAfterTheLastBringsBackThePulseButNoNewStinger) {
  Stinger st;
  ASSERT_NE(st.s, nullptr);
  VariblesGlobal::MaSee = 1;
  st.Run(1.0f);
  VariblesGlobal::MaSee = 0;
  st.Run(2.0f);
  VariblesGlobal::PaSee = 1;  // another opponent, two seconds later
  st.Run(1.0f);
  EXPECT_EQ(st.s->stingers(), 1);
  EXPECT_GT(st.s->level(), 0.9f);
  VariblesGlobal::PaSee = 0;
  st.Run(7.0f);  // a quiet spell
  VariblesGlobal::MaSee = 1;
  st.Run(0.5f);
  EXPECT_EQ(st.s->stingers(), 2);
}
