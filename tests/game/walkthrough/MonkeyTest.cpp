// The soak player's checks catch what they are there for: a position that is
// not a number, a player lost outside the level, and a save file that no
// longer loads, each end the run with exit code 1 and a message naming the
// fault; a player the level puts back in time is no fault.
#include "game/walkthrough/Monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "platform/save/SaveFile.h"
#include "tests/engine/device/TempDir.h"

namespace {

TEST(Monkey, APositionThatIsNotANumberEndsTheRun) {
  ridora_test::TempDir dir;
  engine::World world;
  engine::GameObject* thing = world.Spawn("Thing");
  auto& monkey = world.GetSystem<game::Monkey>();
  monkey.Begin(1);
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_EQ(monkey.failure(), "");
  EXPECT_FALSE(world.quitRequested());
  thing->transform().SetPosition({std::nanf(""), 0, 0});
  world.Step(1.0f / 60);
  EXPECT_NE(monkey.failure().find("\"Thing\" has a position that is not a number"), std::string::npos)
      << monkey.failure();
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(world.exitCode(), 1);
}

struct Excursion {
  const char* name;
  float secondsOutside;
  bool fails;
};

class MonkeyLevelBounds : public testing::TestWithParam<Excursion> {};

// A floor of 40 m x 40 m; the player falls 100 m below it and is put back
// after the given time.
TEST_P(MonkeyLevelBounds, ThePlayerMayBeOutsideOnlyWhileBeingPutBack) {
  ridora_test::TempDir dir;
  engine::World world;
  engine::GameObject* floor = world.Spawn("Floor");
  floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
  engine::GameObject* player = world.Spawn("Body");
  player->SetTag("Player");
  player->transform().SetPosition({0, 1, 0});
  auto& monkey = world.GetSystem<game::Monkey>();
  monkey.Begin(1);
  const float dt = 1.0f / 60;
  for (int i = 0; i < 30; ++i) world.Step(dt);
  player->transform().SetPosition({18, 1, -23});  // inside the margin round the floor
  for (int i = 0; i < 30; ++i) world.Step(dt);
  player->transform().SetPosition({0, -100, 0});
  for (float t = 0; t < GetParam().secondsOutside && monkey.running(); t += dt) world.Step(dt);
  player->transform().SetPosition({0, 1, 0});
  world.Step(dt);
  if (GetParam().fails) {
    EXPECT_NE(monkey.failure().find("the player is outside the level"), std::string::npos) << monkey.failure();
    EXPECT_EQ(world.exitCode(), 1);
  } else {
    EXPECT_EQ(monkey.failure(), "");
    EXPECT_EQ(monkey.respawns(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MonkeyLevelBounds,
                         testing::Values(Excursion{"putBackAfterThreeSeconds", 3.0f, false},
                                         Excursion{"leftOutsideForSixSeconds", 6.0f, true}),
                         [](const testing::TestParamInfo<Excursion>& c) { return std::string(c.param.name); });

TEST(Monkey, ASaveThatNoLongerLoadsEndsTheRun) {
  ridora_test::TempDir dir;
  std::filesystem::create_directories(dir / "saves");
  std::ofstream(platform::SaveFile::PathOf("save.txt")) << "{\"Level\": ";
  engine::World world;
  auto& monkey = world.GetSystem<game::Monkey>();
  monkey.Begin(1);
  world.Step(1.0f / 60);
  EXPECT_NE(monkey.failure().find("the save file cannot be loaded"), std::string::npos) << monkey.failure();
  EXPECT_EQ(world.exitCode(), 1);
}

}  // namespace
