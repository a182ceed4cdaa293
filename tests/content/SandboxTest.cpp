/*
 * Runs the "sandbox" scene from the project's content, first in a bare world to see something
 * move, then in a harness to press a button.
 */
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
  // Straight distance between the first and last position after one second, not the length of the
  // path.
  EXPECT_GT(Distance(start, shuttle->transform().position()), 1.0f);
}

}  // namespace

#include "engine/render/Light.h"
#include "tests/harness/Harness.h"

namespace {

TEST(ProjectContentTest, SandboxButtonTogglesTheLamp) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("sandbox"));
  h.Step();
  auto* lamp = h.Get<engine::Light>("CeilingSpot");
  ASSERT_NE(lamp, nullptr);
  // The lamp has to start lit, because the two clicks are read as off, then on.
  ASSERT_TRUE(lamp->isActiveAndEnabled());
  h.Click("LightButton");
  EXPECT_FALSE(lamp->isActiveAndEnabled());
  h.Click("LightButton");
  EXPECT_TRUE(lamp->isActiveAndEnabled());
}

}  // namespace
