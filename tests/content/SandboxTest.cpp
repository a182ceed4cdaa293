#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(ProjectContentTest, SandboxSceneLoadsAndRuns) {
  World world(7);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  ASSERT_TRUE(world.LoadSceneNow("sandbox"));
  GameObject* shuttle = world.Find("Shuttle");
  ASSERT_NE(shuttle, nullptr);
  Vec3 start = shuttle->transform().position();
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  EXPECT_GT(Distance(start, shuttle->transform().position()), 1.0f);
}

}  // namespace
