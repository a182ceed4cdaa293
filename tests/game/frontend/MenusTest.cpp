/*
 * Loads the menu scenes, presses their buttons by object name and checks the captions, pictures,
 * global values and scene changes that follow. VariblesGlobal is shared by all scenes of a run and
 * is not tied to one harness, so a test that needs a certain language, mode or achievement sets it
 * before LoadScene. Presses that lead to another scene go through the loading screen, so those
 * tests wait with InScene and a time limit instead of checking at once.
 */
#include <gtest/gtest.h>

#include "engine/device/AppInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/StartUiMain.h"
#include "game/frontend/selectchapter.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::InScene;
using game::VariblesGlobal;

// A missing object or text gives a message with its name, so the comparison fails readably instead
// of following a null pointer.
std::string TextOf(harness::Harness& h, const char* name) {
  auto* t = h.Get<engine::Text>(name);
  return t ? t->text : "<no text " + std::string(name) + ">";
}

TEST(MainMenuTest, CaptionsVersionAndPanelsAsItStarts) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  EXPECT_EQ(TextOf(h, "TextStart"), "START");
  EXPECT_EQ(TextOf(h, "TextSetting"), "SETTINGS");
  EXPECT_EQ(TextOf(h, "TextVersion"), "ver. " + engine::AppInfo::Version());
  EXPECT_EQ(h.Find("PanelLanguage"), nullptr);
  EXPECT_EQ(h.Find("PanelAchievements"), nullptr);
  EXPECT_EQ(h.Find("Panel2"), nullptr) << "the first visit hides the second panel";
  EXPECT_EQ(VariblesGlobal::MainMenuLoadCols, 1);
  // The same world and the same globals, so this load counts as the second visit of one run.
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  EXPECT_NE(h.Find("Panel2"), nullptr) << "a later visit leaves it as the content built it";
}

TEST(MainMenuTest, OnlyEarnedAchievementsKeepTheirCheckMark) {
  // Only the third achievement is set before the panel opens, so one mark must stay and the other
  // three must go.
  VariblesGlobal::Achievement3 = 1;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  h.Click("ButtonAchievements");
  ASSERT_NE(h.Find("PanelAchievements"), nullptr);
  h.Step();
  EXPECT_EQ(TextOf(h, "TextAchive1"), "Escape by car.");
  EXPECT_EQ(TextOf(h, "TextAchive2"), "Escape over the bridge.");
  EXPECT_EQ(TextOf(h, "TextAchive3"), "Escape by boat.");
  EXPECT_EQ(TextOf(h, "TextAchive4"), "Turn on the radio.");
  // The search includes inactive objects: a mark that was merely hidden would fail here, it has to
  // be gone from the world.
  for (const char* gone : {"Acheck1", "Acheck2", "Acheck4"}) EXPECT_EQ(h.world().FindIncludingInactive(gone), nullptr) << gone;
  EXPECT_NE(h.Find("Acheck3"), nullptr);
  h.Click("AchievementsClose");
  EXPECT_EQ(h.Find("PanelAchievements"), nullptr);
}

TEST(MainMenuTest, PicturesMoveByWholeScreenPixels) {
  // Fixes the pixel size the expected shifts depend on: 270 is a quarter of the width 1080, and
  // 1170 is half of the height 2340.
  engine::AppInfo::SetScreenSize(1080, 2340);
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  auto& ui = engine::UiSystem::Get(h.world());
  // Laid out before the first Step(), so the rectangles copied below hold the places before the
  // pictures are moved. After the step Layout() has to run again, or the old rectangles would be
  // read.
  ui.Layout();
  auto at = [&](const char* name) { return ui.ElementOf(*h.world().FindIncludingInactive(name))->screen; };
  const engine::Rect ma = at("ImageBG_granny"), pa = at("ImageBG_grandpa"), dog = at("GermanDog");
  h.Step();
  ui.Layout();
  EXPECT_NEAR(at("ImageBG_granny").x, ma.x - 270.0f, 0.01f);
  EXPECT_NEAR(at("ImageBG_granny").y, ma.y, 0.01f);
  EXPECT_NEAR(at("ImageBG_grandpa").x, pa.x - 270.0f, 0.01f);
  EXPECT_NEAR(at("GermanDog").y, dog.y - 1170.0f, 0.01f);
  EXPECT_NEAR(at("GermanDog").x, dog.x, 0.01f);
}

TEST(MainMenuTest, ButtonsGoWhereTheySay) {
  struct Case {
    const char* button;
    const char* scene;
  } cases[] = {{"ButtonPrivacy", "Policy"}, {"ButtonCharacters", "infocharacter"}, {"ButtonStart", "pregame"}};
  // A new harness for each case, because every one of these presses leaves the main menu.
  for (const Case& c : cases) {
    harness::Harness h;
    ASSERT_TRUE(h.LoadScene("main"));
    h.Step();
    h.Click(c.button);
    EXPECT_TRUE(InScene(h, c.scene, 10.0f)) << c.button;
  }
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  h.Click("ButtonExit");
  EXPECT_TRUE(h.world().quitRequested());
  EXPECT_EQ(h.world().exitCode(), 0);
}

TEST(MainMenuTest, ChoosingJapaneseReloadsTheMenuInJapaneseForThisRunOnly) {
  // Starting from Russian proves that the captions follow the language before the switch to
  // Japanese is checked.
  VariblesGlobal::SelectLanguage = "Russian";
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  EXPECT_EQ(TextOf(h, "TextStart"), "СТАРТ");
  h.Click("ButtonLanguage");
  h.Click("LangJapanese");
  // The press reloads the scene, so a frame has to run before the new captions are read.
  h.Step();
  EXPECT_EQ(VariblesGlobal::SelectLanguage, "Japanese");
  EXPECT_EQ(TextOf(h, "TextStart"), "スタート");
  EXPECT_EQ(h.Find("PanelLanguage"), nullptr) << "the reload closes the language panel";
  VariblesGlobal::ResetToStartValues();  // a new start of the application
  EXPECT_EQ(VariblesGlobal::SelectLanguage, "") << "the choice is not kept";
}

TEST(PregameTest, EveryVisitStartsAtClassic) {
  // Stands for a Hard mode left over from an earlier visit; loading the scene has to write 1 over
  // it.
  VariblesGlobal::GameMode = 2;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("pregame"));
  h.Step();
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
  EXPECT_EQ(TextOf(h, "TextDesc"), "Classic game mode.");
  EXPECT_EQ(TextOf(h, "TextTitle"), "Game mode.");
  h.Click("ButtonStart");
  EXPECT_TRUE(InScene(h, "chapters", 10.0f));
  EXPECT_EQ(VariblesGlobal::GameMode, 1);
}

TEST(PregameTest, TheLastModePressedIsMarkedAndDescribed) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("pregame"));
  h.Step();
  h.Click("GhostCard");
  EXPECT_EQ(VariblesGlobal::GameMode, 0);
  h.Click("EasyCard");
  EXPECT_EQ(VariblesGlobal::GameMode, 3);
  EXPECT_EQ(TextOf(h, "TextDesc"), "Easy mode. Grandma and grandpa are very slow.");
  // The mode values are Ghost 0, Classic 1, Hard 2 and Easy 3. Ghost was pressed before Easy, so
  // its box also shows that an earlier mark is cleared.
  for (const char* mode : {"Ghost", "Classic", "Hard"}) EXPECT_EQ(h.Get<engine::Image>(mode)->sprite, "box") << mode;
  EXPECT_EQ(h.Get<engine::Image>("Easy")->sprite, "check");
  h.Click("HardCard");
  EXPECT_EQ(VariblesGlobal::GameMode, 2);
  EXPECT_EQ(TextOf(h, "TextDesc"), "You have only one attempt. \n Ridora and grandpa are faster.");
}

TEST(PregameTest, JapaneseKeepsTheTitleInEnglish) {
  VariblesGlobal::SelectLanguage = "Japanese";
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("pregame"));
  h.Step();
  // TextGhost below is translated, which shows that the language did reach the scene and only the
  // title stays English.
  EXPECT_EQ(TextOf(h, "TextTitle"), "Game mode.");
  EXPECT_EQ(TextOf(h, "TextGhost"), "幽霊");
}

TEST(ChapterSelectTest, OneLoadPerSceneAndASecondPressDoesNotChangeIt) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("chapters"));
  h.Step();
  auto* select = h.Get<game::selectchapter>("Chapters");
  h.Click("Chapter3");
  EXPECT_TRUE(select->isLoading);
  EXPECT_EQ(game::LoadingScreen::getInstance()->runningLoads(), 1);
  // A direct call reaches the handler whatever lies over the buttons by now.
  select->Chapter1();  // a second button before the scene changes
  h.Step();
  // NameChapter follows the last press, yet the count stays at one: the running load keeps the
  // name it started with, game3.
  EXPECT_EQ(select->NameChapter, "game");
  EXPECT_EQ(game::LoadingScreen::getInstance()->runningLoads(), 1);
  EXPECT_TRUE(InScene(h, "game3", 40.0f)) << "the scene already being loaded stays the one loaded";
}

TEST(ComingSoonTest, ChapterThreeLeadsBackToTheMainMenu) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game3"));
  h.Step();
  EXPECT_EQ(TextOf(h, "TextMainMenu"), "MAIN MENU");
  h.Click("ButtonBackToMenu");
  EXPECT_TRUE(InScene(h, "main", 10.0f));
}

}  // namespace
