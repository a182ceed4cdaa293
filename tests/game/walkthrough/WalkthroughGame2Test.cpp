// Chapter 2 finished by the walkthrough bot in Ghost mode, over the bridge and
// by canoe, for a few level starts (the item places follow the seed). All
// twenty seeds of both routes are played by bench/bench_walkthrough.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/JsonDocument.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughRoute.h"
#include "game/walkthrough/WalkthroughRun.h"
#include "game/world/DoorBase.h"
#include "tests/harness/Harness.h"

namespace {

namespace fs = std::filesystem;

std::string Route(const char* name) { return std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/" + name; }

game::WalkthroughRunResult Play(const char* route, int seed, const fs::path& data, const char* mode = "ghost") {
  return game::RunHeadless({"--scene", "game2", "--mode", mode, "--seed", std::to_string(seed), "--walkthrough",
                            Route(route), "--data-dir", data.string()});
}

// The process id keeps runs of this test in other trees (or repeated in
// parallel) out of each other's save folders.
fs::path FreshFolder(const std::string& name) {
  const fs::path data = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  return data;
}

class Game2BridgeWalkthrough : public ::testing::TestWithParam<int> {};

TEST_P(Game2BridgeWalkthrough, EndsInTheChapterTwoEndingWithTheBridgeRecorded) {
  const fs::path data = FreshFolder("ridora-game2-bridge-" + std::to_string(GetParam()));
  game::WalkthroughRunResult r = Play("game2-bridge.json", GetParam(), data);
  fs::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final2");
  EXPECT_EQ(r.level, 2);
  EXPECT_EQ(r.achievement2, 1);
  EXPECT_EQ(r.chapter, 2) << "the run ended in chapter 2's ending";
  EXPECT_EQ(r.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Game2BridgeWalkthrough, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return "Seed" + std::to_string(p.param); });

class Game2CanoeWalkthrough : public ::testing::TestWithParam<int> {};

TEST_P(Game2CanoeWalkthrough, EndsInTheChapterTwoEndingWithTheCanoeRecorded) {
  const fs::path data = FreshFolder("ridora-game2-canoe-" + std::to_string(GetParam()));
  game::WalkthroughRunResult r = Play("game2-canoe.json", GetParam(), data);
  fs::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final2");
  EXPECT_EQ(r.level, 2);
  EXPECT_EQ(r.achievement3, 1);
  EXPECT_EQ(r.achievement2, 0) << "a fresh save: the bridge was never crossed";
  EXPECT_EQ(r.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Game2CanoeWalkthrough, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return "Seed" + std::to_string(p.param); });

// In Classic, with the opponents looking: caught by the dog before the boathouse
// is open the chapter starts again, and the bot plays on until it is over the
// bridge.
TEST(Game2Walkthroughs, TheBridgeIsCrossedInClassic) {
  const fs::path data = FreshFolder("ridora-game2-bridge-classic");
  game::WalkthroughRunResult r = Play("game2-bridge.json", 3, data, "classic");
  fs::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final2");
  EXPECT_EQ(r.achievement2, 1);
}

// In Classic by canoe: the boathouse door is opened from along its wall, out of
// its camera's view, so Grandpa stays at his post behind the hedge and his dog
// with him; after a catch the route passes over what is already done.
TEST(Game2Walkthroughs, TheCanoeIsPaddledAwayInClassic) {
  const fs::path data = FreshFolder("ridora-game2-canoe-classic");
  game::WalkthroughRunResult r = Play("game2-canoe.json", 1, data, "classic");
  fs::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final2");
  EXPECT_EQ(r.achievement3, 1);
}

// Both ways out finished in one data folder: both achievements are kept and the
// story stays at chapter 2, whichever came first.
TEST(Game2Walkthroughs, BothRoutesInOneSaveKeepBothAchievements) {
  const fs::path data = FreshFolder("ridora-game2-both");
  game::WalkthroughRunResult canoe = Play("game2-canoe.json", 4, data);
  ASSERT_EQ(canoe.walkthrough, "completed");
  game::WalkthroughRunResult bridge = Play("game2-bridge.json", 5, data);
  fs::remove_all(data);
  ASSERT_EQ(bridge.walkthrough, "completed");
  EXPECT_EQ(bridge.level, 2);
  EXPECT_EQ(bridge.achievement2, 1);
  EXPECT_EQ(bridge.achievement3, 1) << "the canoe's achievement came back from the save";
}

// The dog's catch while the dark-key door is locked starts the chapter again:
// the cable, the barn door and the tools in hand are gone, so the route is
// played again from its first step, and it still ends over the bridge.
TEST(Game2Walkthroughs, AfterTheChapterStartsAgainTheRouteIsPlayedFromTheStart) {
  game::VariblesGlobal::GameMode = 0;
  harness::Harness h{3};
  ASSERT_TRUE(h.LoadScene("game2"));
  game::WalkthroughRoute route;
  std::string error;
  ASSERT_TRUE(game::LoadWalkthroughRoute(Route("game2-bridge.json"), route, error)) << error;
  auto& bot = h.world().GetSystem<game::Walkthrough>();
  bot.Begin(route, false);
  auto barnDoorOpen = [&] {
    engine::GameObject* door = h.Find("DoorGame2");
    const auto* leaf = door ? door->GetComponent<game::DoorBase>() : nullptr;
    return leaf && leaf->Open;
  };
  const float limit = h.world().time().time + 300.0f;
  while (!barnDoorOpen() && bot.status() == game::Walkthrough::Status::Running && h.world().time().time < limit)
    h.Step();
  ASSERT_TRUE(barnDoorOpen()) << bot.Describe();
  h.world().LoadScene("game2");  // what the dog's catch does
  h.Step(2);
  ASSERT_FALSE(barnDoorOpen()) << "the chapter started again";
  while (bot.status() == game::Walkthrough::Status::Running && h.world().time().time < limit) h.Step();
  EXPECT_EQ(bot.status(), game::Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_EQ(h.world().activeSceneName(), "final2");
}

// The route's "reachable" check goes by where the player can walk: the dark key
// on the hay loft, which only the mended ladder reaches, is out of his walk from
// the spawn point; the wire cutters lying in the yard are within it.
TEST(Game2Walkthroughs, TheLoftsKeyIsOutOfTheWalkFromTheYard) {
  harness::Harness h{1};
  ASSERT_TRUE(h.LoadScene("game2"));
  h.Step(2);
  engine::JsonValue check;
  std::string why;
  ASSERT_TRUE(engine::ParseJson(R"({"unreachable": "gm_KeyDark", "reachable": "gm_kusachki"})", "check", check, why));
  EXPECT_TRUE(game::WalkthroughCheckHolds(h.world(), check, why)) << why;
  ASSERT_TRUE(engine::ParseJson(R"({"reachable": "gm_KeyDark"})", "check", check, why));
  EXPECT_FALSE(game::WalkthroughCheckHolds(h.world(), check, why));
  EXPECT_NE(why.find("out of the player's walk"), std::string::npos) << why;
}

}  // namespace
