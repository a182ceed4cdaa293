// The front end's walkthrough routes, played by the bot with interface
// presses and keys: from program start to a Hard-mode chapter 1 (first start
// and second start in one fresh data folder), and back to the main menu
// from a level (pause menu, settings panel), the chapter-1 ending and the
// bad ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/device/Preferences.h"
#include "game/state/Constant.h"
#include "game/walkthrough/WalkthroughRoute.h"
#include "game/walkthrough/WalkthroughRun.h"

namespace {

// Routes are read from the content folder named by the macro, so the working directory of the test
// does not matter.
std::string Route(const char* name) { return std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/" + name; }

// Gives each test a data folder of its own. It is emptied before and after the test but not
// between calls of Run(), so a second Run() in one test finds what the first one saved.
class FrontEndRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test has a slash in its name, as in EndsInTheMainMenu/game, so its folder
    // lies one level deeper.
    data_ = std::filesystem::path(::testing::TempDir()) /
            ("ridora-frontend-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that was broken off before TearDown may have left; otherwise the first
    // start would not be a first one.
    std::filesystem::remove_all(data_);
  }
  void TearDown() override { std::filesystem::remove_all(data_); }
  game::WalkthroughRunResult Run(std::vector<std::string> flags) {
    flags.insert(flags.end(), {"--data-dir", data_.string()});
    return game::RunHeadless(flags);
  }
  std::filesystem::path data_;
};

TEST_F(FrontEndRoute, FromTheWelcomeSplashToAHardChapterOneOnFirstAndSecondStart) {
  // Both passes share one folder, so the same route has to complete without and with the stored
  // preferences.
  for (const char* start : {"first start", "second start"}) {
    game::WalkthroughRunResult r = Run({"--walkthrough", Route("front-end.json")});
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.walkthrough, "completed") << start;
    EXPECT_EQ(r.scene, "game") << start;
    EXPECT_EQ(r.exitCode, 0) << start;
    EXPECT_TRUE(std::filesystem::exists(data_ / "preferences.json")) << "the consent is remembered";
  }
}

class MenusBackRoute : public FrontEndRoute, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenusBackRoute, EndsInTheMainMenu) {
  game::WalkthroughRunResult r = Run({"--scene", GetParam(), "--mode", "hard", "--walkthrough", Route("menus-back.json")});
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "main");
  EXPECT_EQ(r.exitCode, 0);
}

// Names the cases by scene instead of by index. Test names must be unique and hold only letters,
// digits and underscores, so a new scene has to keep to that.
INSTANTIATE_TEST_SUITE_P(From, MenusBackRoute, ::testing::Values("game", "final", "badend"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace

namespace {

TEST(RouteStepsTest, KeyStepsAndConditionsAreReadAndCheckedByName) {
  struct Case {
    const char* json;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"([{"key": "Escape"}, {"press": "A", "if": {"scene": "game"}}])", ""},
      {R"([{"key": "NoSuchKey"}])", "\"key\" needs a key name"},
      {R"([{"key": 3}])", "\"key\" needs a key name"},
      {R"([{"press": "A", "if": {"nonsense": 1}}])", "\"if\": "},
  };
  for (const Case& c : cases) {
    std::string error;
    engine::JsonValue json;
    ASSERT_TRUE(engine::ParseJson(c.json, "test", json, error)) << error;
    game::WalkthroughRoute route;
    const bool ok = game::ParseWalkthroughRoute(json, "test", route, error);
    if (*c.error == '\0') {
      EXPECT_TRUE(ok) << c.json << ": " << error;
    } else {
      EXPECT_FALSE(ok) << c.json;
      // Looks for a part of the message only, since the reader may put more around it.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    }
  }
}

}  // namespace
