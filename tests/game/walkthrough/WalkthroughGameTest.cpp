// Chapter 1 finished by car by the walkthrough bot, in Ghost and Easy mode, for
// a few level starts (item placement follows the seed), and the stun gun built
// and used in Classic. All twenty seeds are played by bench/routes.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/walkthrough/WalkthroughRun.h"

namespace {

// One car run: the mode it is played in and the level start (item placement follows the seed).
struct CarRun {
  const char* mode;
  int seed;
};

// In Ghost nobody hunts the player; in Easy, with both opponents about, the bot
// keeps out of their way, takes the route up again after each catch and drives
// off in the end.
class GameCarWalkthrough : public ::testing::TestWithParam<CarRun> {};

TEST_P(GameCarWalkthrough, EndsInTheFinalSceneWithChapterOneRecorded) {
  const CarRun run = GetParam();
  const std::string route = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json";
  // a fresh save folder: the level and achievement must come from this run, not an earlier one
  const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                                     ("ridora-walkthrough-" + std::string(run.mode) + "-" + std::to_string(run.seed));
  std::filesystem::remove_all(data);
  game::WalkthroughRunResult r =
      game::RunHeadless({"--scene", "game", "--mode", run.mode, "--seed", std::to_string(run.seed), "--walkthrough",
                         route, "--data-dir", data.string()});
  std::filesystem::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final");
  EXPECT_GE(r.level, 1);
  EXPECT_EQ(r.achievement1, 1);
  EXPECT_EQ(r.exitCode, 0);
}

// Easy and Classic seeds whose runs are short (seeds 1-20 in every mode are played by bench/routes.py).
INSTANTIATE_TEST_SUITE_P(Runs, GameCarWalkthrough,
                         ::testing::Values(CarRun{"ghost", 1}, CarRun{"ghost", 2}, CarRun{"ghost", 3},
                                           CarRun{"easy", 18}, CarRun{"easy", 19}, CarRun{"classic", 3},
                                           CarRun{"classic", 5}),
                         [](const ::testing::TestParamInfo<CarRun>& p) {
                           std::string mode = p.param.mode;
                           mode[0] = static_cast<char>(mode[0] - 'a' + 'A');
                           return mode + "Seed" + std::to_string(p.param.seed);
                         });

// In Classic, with both opponents about: the bot keeps out of their way as a
// player would, builds the stun gun from its two parts at the shed's bench,
// charges it and stuns Ridora (the route's last step checks she lies stunned).
class GameStunGunWalkthrough : public ::testing::TestWithParam<int> {};

TEST_P(GameStunGunWalkthrough, ClassicBuildsTheGunAndStunsRidora) {
  const std::string route = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-stungun.json";
  const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                                     ("ridora-walkthrough-stungun-" + std::to_string(GetParam()));
  std::filesystem::remove_all(data);
  game::WalkthroughRunResult r = game::RunHeadless({"--scene", "game", "--mode", "classic", "--seed",
                                                    std::to_string(GetParam()), "--walkthrough", route, "--data-dir",
                                                    data.string()});
  std::filesystem::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.exitCode, 0);
}

// Seeds whose runs are short (the whole of seeds 1-20 is played by bench/routes.py).
INSTANTIATE_TEST_SUITE_P(Seeds, GameStunGunWalkthrough, ::testing::Values(5, 8, 19),
                         [](const ::testing::TestParamInfo<int>& p) { return "Seed" + std::to_string(p.param); });

}  // namespace
