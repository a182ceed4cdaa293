/*
 * Follows the loading screen through whole scene changes: the bar, the fast and slow modes, a load
 * that fails, two loads at once and the step from simulated to real progress. Load() starts a
 * sequence and makes the screen if there is none yet; that single screen outlives the scene change
 * and hides once its sequences are done. The tests watch it through getInstance(), runningLoads()
 * and its active state. StepUntil and InScene limit the frames, so a load that never ends fails
 * the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/LoadingScreen.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::InScene;
using frontendtest::StepUntil;
using game::LoadingScreen;

// The expected values follow 1100 * (1 - p), held between 8 and 1100. For example 0.85 gives 1100
// * 0.15 = 165, while 1.0 would give 0 and is raised to 8. Progress outside 0 to 1 ends at the
// nearer bound.
TEST(LoadingBarTest, RightOffsetStaysWithinEightAnd1100) {
  struct Case {
    float p, right;
  } cases[] = {{0.0f, 1100.0f}, {0.5f, 550.0f}, {0.85f, 165.0f}, {1.0f, 8.0f}, {-0.5f, 1100.0f}, {3.0f, 8.0f}};
  for (const Case& c : cases) EXPECT_NEAR(LoadingScreen::BarRightOffset(c.p), c.right, 1e-3f) << "p " << c.p;
}

TEST(LoadingScreenTest, FastModeGoesFromTheMainMenuToTheModeScreenAndHidesAgain) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  h.Click("ButtonStart");
  LoadingScreen* screen = LoadingScreen::getInstance();
  ASSERT_NE(screen, nullptr) << "a run started at the main menu makes its loading screen on first use";
  EXPECT_TRUE(screen->gameObject().activeInHierarchy());
  EXPECT_EQ(screen->GetComponent<engine::Canvas>()->sortingOrder, LoadingScreen::kCanvasOrder);
  EXPECT_NE(h.Find("PanelLoad"), nullptr) << "START also covers the menu with the loading overlay";
  const float start = h.world().time().time;
  // A negative value means not sampled yet; if the scene changed before the sample, the check
  // against 8 below would fail.
  float barAtHalf = -1.0f;
  ASSERT_TRUE(StepUntil(h, [&] {
    // Taken once, on the first frame past 0.75 s, about halfway through 15 steps of 0.1 s. The
    // right offset is stored negated in offsetMax().x, hence the minus.
    if (barAtHalf < 0 && h.world().time().time - start > 0.75f)
      barAtHalf = -screen->loadingBar->offsetMax().x;
    return h.world().activeSceneName() == "pregame";
  }, 10.0f));
  const float took = h.world().time().time - start;
  EXPECT_GT(took, 0.8f) << "about 15 steps of 0.1 s";
  EXPECT_LT(took, 3.5f);
  EXPECT_GT(barAtHalf, 8.0f);
  EXPECT_LT(barAtHalf, 1100.0f) << "the bar moved";
  EXPECT_EQ(LoadingScreen::getInstance(), screen) << "the same screen survives the change";
  EXPECT_TRUE(screen->gameObject().activeInHierarchy()) << "it stays up a moment after the switch";
  h.StepSeconds(1.1f);
  EXPECT_FALSE(screen->gameObject().activeInHierarchy());
  EXPECT_EQ(screen->runningLoads(), 0);
}

TEST(LoadingScreenTest, ASecondScreenRemovesItselfAndTheFirstKeepsWorking) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("welcome"));
  h.Step();
  LoadingScreen* first = LoadingScreen::getInstance();
  ASSERT_NE(first, nullptr) << "the first scene carries the loading screen";
  EXPECT_FALSE(first->gameObject().activeInHierarchy()) << "hidden until used";
  // Made directly and not through Load(), which would use the screen that exists.
  h.world().Instantiate(LoadingScreen::kResource);
  h.Step();
  EXPECT_EQ(LoadingScreen::getInstance(), first);
  int screens = 0;
  // Goes through the whole object list without asking for active objects, because the first screen
  // is hidden at this point.
  for (const auto& o : h.world().objects())
    if (o->GetComponent<LoadingScreen>()) ++screens;
  EXPECT_EQ(screens, 1);
  ASSERT_TRUE(LoadingScreen::Load(h.world(), "chapters", LoadingScreen::Mode::FAST, "welcome"));
  EXPECT_TRUE(InScene(h, "chapters", 10.0f));
}

TEST(LoadingScreenTest, AMissingSceneHidesTheScreenAndTheCurrentSceneStays) {
  // Must exist before the load starts, or the error about the missing scene would not be captured.
  engine::LogCapture log;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  ASSERT_TRUE(LoadingScreen::Load(h.world(), "no_such_scene", LoadingScreen::Mode::FAST));
  LoadingScreen* screen = LoadingScreen::getInstance();
  EXPECT_TRUE(StepUntil(h, [&] { return !screen->gameObject().activeInHierarchy(); }, 10.0f))
      << "the screen must not stay up for ever";
  EXPECT_EQ(h.world().activeSceneName(), "main");
  EXPECT_TRUE(log.ContainsError("no_such_scene"));
}

TEST(LoadingScreenTest, SlowModeTakesSeveralSecondsToAChapter) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("chapters"));
  h.Step();
  h.Click("Chapter3");
  EXPECT_NE(h.Find("PanelLoad"), nullptr);
  const float start = h.world().time().time;
  // The 40 s limit lies above the 35 s bound below, so a load that is somewhat too slow is
  // reported with its duration.
  ASSERT_TRUE(InScene(h, "game3", 40.0f));
  const float took = h.world().time().time - start;
  EXPECT_GT(took, 2.0f) << "steps of 0.1 to 1.5 s";
  EXPECT_LT(took, 35.0f);
}

}  // namespace

namespace {

TEST(LoadingScreenTest, ASecondLoadingRunsItsOwnSequenceAndTheScreenWaitsForBoth) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  ASSERT_TRUE(LoadingScreen::Load(h.world(), "pregame", LoadingScreen::Mode::FAST, "main"));
  // A fast load takes about 1.5 s, so after 0.3 s the first sequence is still running when the
  // second starts.
  h.StepSeconds(0.3f);
  LoadingScreen* screen = LoadingScreen::getInstance();
  screen->StartLoading("chapters", LoadingScreen::Mode::FAST, "main");
  EXPECT_EQ(screen->runningLoads(), 2);
  // Remembers a passing state: pregame is active only until the second sequence brings in
  // chapters.
  bool sawPregame = false;
  ASSERT_TRUE(StepUntil(h, [&] {
    sawPregame = sawPregame || h.world().activeSceneName() == "pregame";
    return h.world().activeSceneName() == "chapters";
  }, 20.0f));
  EXPECT_TRUE(sawPregame) << "each sequence loads its own scene";
  EXPECT_TRUE(StepUntil(h, [&] { return !screen->gameObject().activeInHierarchy(); }, 5.0f));
  EXPECT_EQ(screen->runningLoads(), 0);
}

}  // namespace

namespace {

TEST(LoadingScreenTest, TheRealLoadCarriesOnFromTheSimulatedProgress) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  ASSERT_TRUE(LoadingScreen::Load(h.world(), "pregame", LoadingScreen::Mode::FAST, "main"));
  LoadingScreen* screen = LoadingScreen::getInstance();
  screen->StopAllCoroutines();  // as if the simulated phase had jumped past 0.8 to 0.85
  // Enters the real loading phase by hand. With 0.85 the right offset is 165; a bar restarted from
  // 0 would stand at 1100.
  screen->continueAfterAds("pregame", "main", 0.85f);
  h.Step();
  EXPECT_NEAR(-screen->loadingBar->offsetMax().x, 165.0f, 0.01f) << "the bar goes on from 0.85, not from the loader's 0";
  EXPECT_TRUE(InScene(h, "pregame", 2.0f));
}

}  // namespace
