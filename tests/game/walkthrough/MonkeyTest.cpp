// The soak player's checks catch what they are there for: a position that is
// not a number, and a save file that no longer loads, each end the run with
// exit code 1 and a message naming the fault.
#include "game/walkthrough/Monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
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
