// An opponent's steps come from the distance her agent really walks.

#include <gtest/gtest.h>

#include "engine/audio/Footsteps.h"
#include "engine/core/ProcessState.h"
#include "game/opponents/HumanMa.h"
#include "tests/game/opponents/OpponentFixture.h"

namespace {

using engine::Vec3;

// Ridora walking from one end of the floor towards a far target at `speed`:
// the steps played in `seconds`.
int RidoraSteps(float speed, float seconds) {
  engine::ProcessState::ResetAll();
  harness::Harness h;
  if (!h.LoadJson(oppfix::LevelJson({15, 1, 19}, oppfix::OpponentJson("Ridora", {-15, 0, 0}, speed)))) return -1;
  game::HumanMa::PositionGo = {18, 0, 0};
  h.Step();
  auto* steps = h.Get<engine::Footsteps>("GrandMA");
  if (!steps) return -1;
  h.StepSeconds(seconds);
  return steps->stepsPlayed();
}

}  // namespace

TEST(OpponentSteps, WalkingTwiceAsFastMakesStepsTwiceAsOften) {
  int slow = RidoraSteps(1.5f, 5.0f), fast = RidoraSteps(3.0f, 5.0f);
  ASSERT_GT(slow, 3);
  EXPECT_NEAR(static_cast<float>(fast) / static_cast<float>(slow), 2.0f, 0.25f);
}

TEST(OpponentSteps, StandingStillMakesNoSteps) { EXPECT_EQ(RidoraSteps(0.0f, 3.0f), 0); }
