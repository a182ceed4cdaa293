// Chapter 1 finished by car by the walkthrough bot, in Ghost and Easy mode, for
// a few level starts (item placement follows the seed), and the stun gun built
// and used in Classic. All twenty seeds are played by bench/routes.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/walkthrough/WalkthroughRun.h"

namespace {

class GameCarWalkthrough : public ::testing::TestWithParam<int> {};

TEST_P(GameCarWalkthrough, EndsInTheFinalSceneWithChapterOneRecorded) {
  const std::string route = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json";
  // a fresh save folder: the level and achievement must come from this run, not an earlier one
  const std::filesystem::path data =
      std::filesystem::path(::testing::TempDir()) / ("ridora-walkthrough-" + std::to_string(GetParam()));
  std::filesystem::remove_all(data);
  game::WalkthroughRunResult r =
      game::RunHeadless({"--scene", "game", "--mode", "ghost", "--seed", std::to_string(GetParam()), "--walkthrough",
                         route, "--data-dir", data.string()});
  std::filesystem::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final");
  EXPECT_GE(r.level, 1);
  EXPECT_EQ(r.achievement1, 1);
  EXPECT_EQ(r.exitCode, 0);
}

// In Easy, with both opponents about: the bot keeps out of their way, takes
// the route up again after each catch and drives off in the end.
class GameCarWalkthroughEasy : public ::testing::TestWithParam<int> {};

TEST_P(GameCarWalkthroughEasy, EndsInTheFinalSceneWithChapterOneRecorded) {
  const std::string route = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json";
  const std::filesystem::path data =
      std::filesystem::path(::testing::TempDir()) / ("ridora-walkthrough-easy-" + std::to_string(GetParam()));
  std::filesystem::remove_all(data);
  game::WalkthroughRunResult r =
      game::RunHeadless({"--scene", "game", "--mode", "easy", "--seed", std::to_string(GetParam()), "--walkthrough",
                         route, "--data-dir", data.string()});
  std::filesystem::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final");
  EXPECT_GE(r.level, 1);
  EXPECT_EQ(r.achievement1, 1);
}

// Seeds whose runs are short (seeds 1-20 in every mode are played by bench/routes.py).
INSTANTIATE_TEST_SUITE_P(Seeds, GameCarWalkthroughEasy, ::testing::Values(18, 19),
                         [](const ::testing::TestParamInfo<int>& p) { return "Seed" + std::to_string(p.param); });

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
INSTANTIATE_TEST_SUITE_P(Seeds, GameStunGunWalkthrough, ::testing::Values(18, 19, 20),
                         [](const ::testing::TestParamInfo<int>& p) { return "Seed" + std::to_string(p.param); });

INSTANTIATE_TEST_SUITE_P(Seeds, GameCarWalkthrough, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return "Seed" + std::to_string(p.param); });

}  // namespace
