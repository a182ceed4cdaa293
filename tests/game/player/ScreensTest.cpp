/*
 * Plays the death panel, the chapter curtain and the pulsing light in small scenes, stepping
 * frames and checking what has appeared or moved. The panel tests wait out its five seconds, then
 * click a button and look at which scene is active. The curtain tests place one part at a chosen
 * height and follow it until the title shows. Curtain speed and light colour are also checked as
 * plain functions, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/AppInfo.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/player/CanvasBlack.h"
#include "game/player/LightChange.h"
#include "game/player/PanelDeath.h"
#include "game/state/VariblesGlobal.h"
#include "engine/content/ContentLoader.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using playertest::CountNamed;
using playertest::Shown;

TEST(PanelDeathTest, MainMenuButtonComesAfterFiveSeconds) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(R"({"objects": [
    {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})"));
  engine::GameObject* panel = h.world().Instantiate("UI/PanelDeath", &h.Find("Canvas")->transform(), false);
  ASSERT_NE(panel, nullptr);
  panel->SetName("mPanelDead");
  h.Step();
  auto* script = panel->GetComponent<game::PanelDeath>();
  EXPECT_EQ(h.Get<engine::Text>("TextMainMenu")->text, "MAIN MENU");
  int frames = 0;
  while (script->TimerLeft > 0.0f) {
    EXPECT_FALSE(Shown(h, "MainMenu")) << "at " << 5.0f - script->TimerLeft << " s";
    h.Step();
    // A timer that never ran down would loop for ever; this bound ends the test instead.
    ASSERT_LT(++frames, 400);
  }
  EXPECT_TRUE(Shown(h, "MainMenu"));  // from the first frame after the 5 s
  EXPECT_NEAR(static_cast<float>(frames) * h.frameTime(), 5.0f, 2.0f * h.frameTime());
  const auto scenes = h.content().SceneNames();
  ASSERT_NE(std::find(scenes.begin(), scenes.end(), "main"), scenes.end()) << "the main menu scene is missing";
  h.Click("MainMenu");
  EXPECT_EQ(h.world().activeSceneName(), "main");
}

// The continue button sits on the death panel, comes with its main-menu
// button, is labelled in the player's language and starts chapter 1 again.
TEST(PanelDeathTest, ContinueComesWithTheMainMenuButtonAndStartsChapterOne) {
  // Chosen before the panel exists, so its label is filled in German.
  game::VariblesGlobal::SelectLanguage = "German";
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(R"({"objects": [
    {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})"));
  engine::GameObject* panel = h.world().Instantiate("UI/PanelDeath", &h.Find("Canvas")->transform(), false);
  ASSERT_NE(panel, nullptr);
  panel->SetName("mPanelDead");
  h.Step();
  EXPECT_FALSE(Shown(h, "Continue"));
  h.StepSeconds(5.1f);
  ASSERT_TRUE(Shown(h, "Continue"));
  EXPECT_EQ(h.Get<engine::Text>("TextContinue")->text, "WEITER");
  h.Click("Continue");
  EXPECT_EQ(h.world().activeSceneName(), "game");
}

class CurtainTest : public ::testing::Test {
 protected:
  // A curtain part `y` units from the zero line.
  game::CanvasBlack* Part(float y, int direction) {
    // EXPECT and not ASSERT: a failed ASSERT returns no value, and this helper has to return the
    // part.
    EXPECT_TRUE(h.LoadJson(R"({"objects": [{"name": "CanvasBlack", "children": [
        {"name": "Part", "components": [{"type": "CanvasBlack"}]}]}]})"));
    engine::GameObject* part = h.Find("Part");
    part->transform().SetPosition({0, y, 0});
    auto* c = part->GetComponent<game::CanvasBlack>();
    c->Parametr = direction;
    return c;
  }
  float PartY() { return h.Find("Part")->transform().position().y; }
  harness::Harness h;
};

// Three units off counts as arrived, and the 12 s outlast the ten-second wait, so a second title
// would be noticed.
TEST_F(CurtainTest, PartNearTheZeroLineShowsTheTitleAtOnceAndStays) {
  Part(3.0f, 1);
  h.Step();
  EXPECT_EQ(CountNamed(h.world(), "Chapter1"), 1);
  EXPECT_EQ(h.Find("Chapter1")->transform().parent(), &h.Find("CanvasBlack")->transform());
  h.StepSeconds(12.0f);
  EXPECT_FLOAT_EQ(PartY(), 3.0f);
  EXPECT_EQ(CountNamed(h.world(), "Chapter1"), 1);
}

// From 10000 at 64 units a second the line is over 150 s away, so only the ten-second timer can
// bring the title.
TEST_F(CurtainTest, StillSlidingAfterTenSecondsShowsTheTitleAndKeepsSliding) {
  engine::AppInfo::SetScreenSize(1080, 1920);
  game::CanvasBlack* part = Part(10000.0f, 1);
  h.Step();
  EXPECT_FLOAT_EQ(part->Speed, 64.0f);
  // Stops half a frame short of zero, so rounding in the summed frame times cannot add a frame;
  // the step after the loop brings the title.
  while (part->TimeChapter > h.frameTime() * 0.5f) {
    EXPECT_EQ(CountNamed(h.world(), "Chapter1"), 0);
    h.Step();
  }
  h.Step();
  EXPECT_EQ(CountNamed(h.world(), "Chapter1"), 1);
  const float y = PartY();
  // After 10 s: 10000 - 640 = 9360, give or take 3.2 units.
  EXPECT_NEAR(y, 10000.0f - 64.0f * 10.0f, 64.0f * 0.05f);
  h.StepSeconds(1.0f);
  EXPECT_NEAR(PartY(), y - 64.0f, 2.0f);
  EXPECT_EQ(CountNamed(h.world(), "Chapter1"), 1);
}

// After one second -30 + 24 = -6. Another full second would end at 18, so the second check shows
// that the part stops within 4 units of the line.
TEST_F(CurtainTest, UpwardPartRisesToTheLine) {
  engine::AppInfo::SetScreenSize(1280, 720);  // 24 units a second
  Part(-30.0f, 2);
  h.StepSeconds(1.0f);
  EXPECT_NEAR(PartY(), -6.0f, 0.5f);
  h.StepSeconds(1.0f);
  EXPECT_GE(PartY(), -4.0f);
  EXPECT_LT(PartY(), 4.0f);
  EXPECT_EQ(CountNamed(h.world(), "Chapter1"), 1);
}

TEST(CurtainSpeed, IsAThirtiethOfTheScreenHeightRoundedDown) {
  EXPECT_FLOAT_EQ(game::CanvasBlack::SpeedForScreenHeight(1920), 64.0f);
  EXPECT_FLOAT_EQ(game::CanvasBlack::SpeedForScreenHeight(1000), 33.0f);
  EXPECT_FLOAT_EQ(game::CanvasBlack::SpeedForScreenHeight(29), 0.0f);
}

// Grey falls from 0.5 to 0 in the first second, stays black until second 7 and is back at 0.5 by
// second 8. At 8.5 s the cycle has wrapped to 0.5 s, which gives 0.25 again.
TEST(LightChangeTest, GreyToBlackAndBackEveryEightSeconds) {
  struct Case {
    float t, grey;
  } cases[] = {{0, 0.5f}, {0.5f, 0.25f}, {1, 0}, {4, 0}, {6.9f, 0}, {7.5f, 0.25f}, {8, 0.5f}, {8.5f, 0.25f}};
  for (const Case& c : cases) {
    engine::Color col = game::LightChange::ColorAt(c.t);
    EXPECT_NEAR(col.r, c.grey, 1e-4f) << "t " << c.t;
    EXPECT_EQ(col.r, col.g);
    EXPECT_EQ(col.g, col.b);
    EXPECT_EQ(col.a, 1.0f);
  }
}

TEST(LightChangeTest, DrivesTheLightOnItsObject) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(R"({"objects": [{"name": "Bulb", "components": [
      {"type": "Light"}, {"type": "LightChange"}]}]})"));
  // 2 s lies well inside the black stretch, so a frame more or less changes nothing.
  h.StepSeconds(2.0f);
  EXPECT_NEAR(h.Get<engine::Light>("Bulb")->color.r, 0.0f, 1e-4f);
}

}  // namespace
