// A whole catch with the real player, HUD and Ridora: the player stands in
// her way while she walks her round. In Classic she sees and catches them, a
// death is counted and both are put back where they started; in Ghost she
// walks on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/opponents/HumanMa.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;
using game::VariblesGlobal;

// Ridora starts at (0, 0, -8) facing the player at (0, 0.95, 0); her walk
// target lies beyond the player. The spawn point is off to one side.
const char* kScene = R"({"objects": [
  {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
  {"prefab": "UI/HUD", "name": "Canvas"},
  {"name": "Floor", "position": [0, -0.05, 0], "components": [{"type": "BoxCollider", "size": [40, 0.1, 40]}]},
  {"name": "SpawnPoint", "position": [12, 1, 12]},
  {"prefab": "Opponents/Ridora", "name": "GrandMA", "position": [0, 0, -8]},
  {"prefab": "Player/FPSController", "name": "FPSController", "position": [0, 0.95, 0]}
]})";

float Flat(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  d.y = 0;
  return d.Length();
}

class CatchScenario : public ::testing::Test {
 protected:
  void Load(int mode) {
    VariblesGlobal::GameMode = mode;
    game::HumanMa::PositionGo = {0, 0, 8};
    ASSERT_TRUE(h.LoadJson(kScene));
    ridoraStart_ = h.Find("GrandMA")->transform().position();
  }
  Vec3 PlayerAt() { return h.Find("FPSController")->transform().position(); }
  Vec3 RidoraAt() { return h.Find("GrandMA")->transform().position(); }

  harness::Harness h{3};
  Vec3 ridoraStart_{};
};

TEST_F(CatchScenario, ClassicCatchCountsADeathAndPutsBothBackAtTheStart) {
  Load(1);
  bool hiddenDuringCatch = false;
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 30 && VariblesGlobal::Death == 0; ++frame) {
    h.Step();
    hiddenDuringCatch = hiddenDuringCatch || VariblesGlobal::PlayerHide == 1;
    closest = std::min(closest, Flat(PlayerAt(), RidoraAt()));
  }
  ASSERT_EQ(VariblesGlobal::Death, 1) << "she should have caught the player standing in her way";
  EXPECT_TRUE(hiddenDuringCatch) << "nobody sees the player during the catch";
  EXPECT_LE(closest, 2.0f + 0.1f) << "the catch starts within 2 units";
  // The frame of the respawn: the player at the spawn point, Ridora at her start.
  EXPECT_LT(Flat(PlayerAt(), h.Find("SpawnPoint")->transform().position()), 0.3f);
  EXPECT_LT(Flat(RidoraAt(), ridoraStart_), 0.3f);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
  EXPECT_EQ(h.world().activeSceneName(), "fixture") << "only the Hard mode ends the run";
  auto* skull = h.Get<engine::Text>("IcoSkullText");
  ASSERT_NE(skull, nullptr);
  EXPECT_EQ(skull->text, "1") << "the skull counter shows the deaths";
  EXPECT_EQ(h.Get<engine::Image>("Skull")->sprite, "skull") << "the counter is marked with a skull, not a disc";

  // The run goes on: the player stays put at the spawn point a while later.
  h.StepSeconds(1.0f);
  EXPECT_EQ(VariblesGlobal::Death, 1);
  EXPECT_LT(Flat(PlayerAt(), h.Find("SpawnPoint")->transform().position()), 0.3f);
}

TEST_F(CatchScenario, GhostModeRidoraWalksPastWithoutACatch) {
  Load(0);
  h.StepSeconds(15.0f);
  EXPECT_EQ(VariblesGlobal::Death, 0);
  EXPECT_EQ(VariblesGlobal::MaSee, 0);
  EXPECT_LT(Flat(PlayerAt(), {0, 0, 0}), 0.6f) << "nothing moved the player";
}

}  // namespace
