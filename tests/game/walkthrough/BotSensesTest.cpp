// The bot knows of an opponent only what a player could: seen with nothing
// solid between the camera and her and inside the picture; heard by her steps
// within 15 m, walls or not; nothing of a standing, silent opponent behind a
// wall.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/opponents/HumanMa.h"
#include "game/state/VariblesGlobal.h"
#include "game/walkthrough/BotSenses.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;

// The player at the origin looking along +z; a wall across x at z = 5 from x -3 to 3.
std::string Scene(Vec3 ridora) {
  return R"({"objects": [
    {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
    {"prefab": "UI/HUD", "name": "Canvas"},
    {"name": "Floor", "position": [0, -0.05, 0], "components": [{"type": "BoxCollider", "size": [60, 0.1, 60]}]},
    {"name": "Wall", "position": [0, 1.5, 5], "components": [{"type": "BoxCollider", "size": [6, 3, 0.2]}]},
    {"name": "SpawnPoint", "position": [0, 1, 0]},
    {"prefab": "Opponents/Ridora", "name": "GrandMA", "position": [)" +
         std::to_string(ridora.x) + ", " + std::to_string(ridora.y) + ", " + std::to_string(ridora.z) + R"(]},
    {"prefab": "Player/FPSController", "name": "FPSController", "position": [0, 0.95, 0]}
  ]})";
}

struct Case {
  const char* name;
  Vec3 ridora;
  bool walking;
  bool seen, heard;
};

class BotSensesTest : public ::testing::TestWithParam<Case> {};

TEST_P(BotSensesTest, KnowsWhatAPlayerSeesAndHears) {
  const Case c = GetParam();
  game::VariblesGlobal::GameMode = 0;  // she does not come for the player meanwhile
  harness::Harness h;
  game::HumanMa::PositionGo = c.ridora;
  ASSERT_TRUE(h.LoadJson(Scene(c.ridora)));
  h.Step(2);
  engine::GameObject* ridora = h.Find("GrandMA");
  ASSERT_NE(ridora, nullptr);
  // her steps sound only while she walks: the level's scripts set the volume
  for (engine::AudioSource* a : ridora->GetComponents<engine::AudioSource>()) a->volume = c.walking ? 1.0f : 0.0f;
  game::BotSenses senses(h.world());
  bool seen = false, heard = false;
  for (const game::Sensed& s : senses.Sense(*h.Find("FPSController"))) {
    if (s.who != ridora) continue;
    seen = s.seen;
    heard = s.heard;
  }
  EXPECT_EQ(seen, c.seen);
  EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BotSensesTest,
    ::testing::Values(Case{"InFrontInTheOpen", {6, 0, 8}, false, true, false},
                      Case{"BehindTheWallStanding", {0, 0, 8}, false, false, false},
                      Case{"BehindTheWallWalking", {0, 0, 8}, true, false, true},
                      Case{"BehindThePlayerWalkingNear", {0, 0, -6}, true, false, true},
                      Case{"BehindThePlayerStanding", {0, 0, -6}, false, false, false},
                      Case{"WalkingOutOfEarshot", {0, 0, -20}, true, false, false},
                      Case{"FarInFrontBeyondTheFog", {4, 0, 70}, false, false, false}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
