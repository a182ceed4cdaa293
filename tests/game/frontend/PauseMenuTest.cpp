/*
 * Checks the pause menu in real levels: what it stops when it opens, what it puts back when it
 * closes, and the ways in and out by key, gamepad and button. Pausing touches several states
 * together, namely time scale, PauseGame, pointer lock, world input and the voices, and a resume
 * has to restore them all. Enter() comes first in the fixture's tests, since it loads the level
 * and fills `menu`. The settings panel opened in play, which does not pause, and the objective
 * line are checked at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/frontend/PauseMenu.h"
#include "game/opponents/Opponent.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using engine::Key;
using frontendtest::InScene;
using game::VariblesGlobal;

class PauseMenuTest : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros need it. The half second lets the level start up before
  // its menu is looked up.
  void Enter(const char* scene) {
    ASSERT_TRUE(h.LoadScene(scene));
    h.StepSeconds(0.5f);
    menu = h.Get<game::PauseMenu>("Pause");
    ASSERT_NE(menu, nullptr) << "the level's interface carries the pause menu";
  }
  engine::InputSystem& input() { return h.world().GetSystem<engine::InputSystem>(); }
  harness::Harness h;
  // Points into the world owned by h, so it may be used only while the level from Enter() is
  // loaded.
  game::PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, EscapeStopsTheLevelAndResumePutsItBack) {
  VariblesGlobal::GameMode = 1;
  Enter("game");
  h.StepSeconds(16.0f);  // past the opening, the opponents about
  // Locked beforehand, so that there is a state for the pause to lift and for the resume to
  // restore.
  input().SetPointerLocked(true);
  std::vector<engine::Vec3> before;
  auto opponents = h.world().FindComponents<game::Opponent>();
  ASSERT_FALSE(opponents.empty());
  h.Step();

  frontendtest::Key(h, Key::Escape);
  ASSERT_TRUE(menu->isOpen());
  // Taken only now that the menu is open: Key() runs two frames, and the opponents may still move
  // in the first of them.
  for (auto* o : opponents) before.push_back(o->transform().position());
  const float t0 = h.world().time().time;
  EXPECT_NE(h.Find("PausePanel"), nullptr);
  EXPECT_FLOAT_EQ(h.world().time().timeScale, 0.0f);
  EXPECT_TRUE(VariblesGlobal::PauseGame);
  EXPECT_FALSE(input().pointerLocked());
  EXPECT_FALSE(input().worldInput()) << "taps reach only the menu";
  EXPECT_TRUE(h.world().GetSystem<engine::AudioSystem>().voices().paused());
  // Counted in frames, because game time does not advance here and could not measure the wait.
  h.Step(180);
  EXPECT_FLOAT_EQ(h.world().time().time, t0) << "game time stands still";
  for (size_t i = 0; i < opponents.size(); ++i)
    EXPECT_EQ(opponents[i]->transform().position(), before[i]) << opponents[i]->name() << " moved while paused";

  h.Click("ButtonResume");
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(h.Find("PausePanel"), nullptr);
  EXPECT_FLOAT_EQ(h.world().time().timeScale, 1.0f);
  EXPECT_FALSE(VariblesGlobal::PauseGame);
  EXPECT_TRUE(input().pointerLocked()) << "the pointer is locked again as it was";
  EXPECT_TRUE(input().worldInput());
  EXPECT_FALSE(h.world().GetSystem<engine::AudioSystem>().voices().paused());
  h.StepSeconds(1.0f);
  // The margin of 0.1 s allows for the second being cut into whole frames.
  EXPECT_GT(h.world().time().time, t0 + 0.9f);
}

TEST_F(PauseMenuTest, SettingsOpenOverThePauseAndEscapeClosesOnlyThem) {
  Enter("playground");
  frontendtest::Key(h, Key::Escape);
  ASSERT_TRUE(menu->isOpen());
  // This is the pause menu's button; the one in the main menu is called ButtonSetting.
  h.Click("ButtonSettings");
  ASSERT_NE(h.Find("PanelSetup"), nullptr);
  frontendtest::Key(h, Key::Escape);
  EXPECT_EQ(h.Find("PanelSetup"), nullptr);
  EXPECT_TRUE(menu->isOpen()) << "the pause menu is still there";
  frontendtest::Key(h, Key::Escape);
  EXPECT_FALSE(menu->isOpen()) << "Escape again resumes";
}

TEST_F(PauseMenuTest, TheGamepadsStartOpensAndClosesIt) {
  Enter("playground");
  frontendtest::Pad(h, engine::GamepadButton::Start);
  ASSERT_TRUE(menu->isOpen());
  EXPECT_EQ(engine::EventSystem::Get(h.world()).focused()->name(), "ButtonResume") << "focused as it opens";
  // Moving the focus has to work although the time scale is 0.
  frontendtest::Pad(h, engine::GamepadButton::DPadDown);
  EXPECT_EQ(engine::EventSystem::Get(h.world()).focused()->name(), "ButtonSettings");
  frontendtest::Pad(h, engine::GamepadButton::Start);
  EXPECT_FALSE(menu->isOpen());
}

TEST_F(PauseMenuTest, TabStillFreesAndLocksThePointerInPlay) {
  Enter("playground");
  // Sets a known start, so that the first Tab must lock and the second must free.
  input().SetPointerLocked(false);
  frontendtest::Key(h, Key::Tab);
  EXPECT_TRUE(input().pointerLocked());
  frontendtest::Key(h, Key::Tab);
  EXPECT_FALSE(input().pointerLocked());
}

TEST_F(PauseMenuTest, MainMenuLeavesTheLevelAndTimeRunsAgainThere) {
  Enter("playground");
  frontendtest::Key(h, Key::Escape);
  h.Click("ButtonPauseMainMenu");
  EXPECT_NE(h.Find("PanelLoad"), nullptr);
  // InScene turns its 40 s into a number of frames, so the wait ends even while game time stands
  // still.
  EXPECT_TRUE(InScene(h, "main", 40.0f)) << "the loading screen waits in real time, the level stays still";
  // The scale belongs to the world and not to the level; left at 0 it would freeze the main menu
  // too.
  EXPECT_FLOAT_EQ(h.world().time().timeScale, 1.0f);
  EXPECT_TRUE(input().worldInput());
  EXPECT_FALSE(h.world().GetSystem<engine::AudioSystem>().voices().paused());
}

TEST_F(PauseMenuTest, QuitEndsTheProgramCleanly) {
  Enter("playground");
  frontendtest::Key(h, Key::Escape);
  h.Click("ButtonQuit");
  EXPECT_TRUE(h.world().quitRequested());
  EXPECT_EQ(h.world().exitCode(), 0);
}

}  // namespace

namespace {

TEST_F(PauseMenuTest, SettingsInALevelFreeThePointerAndTheGameGoesOn) {
  Enter("playground");
  input().SetPointerLocked(true);
  h.Step();
  frontendtest::Key(h, Key::P);  // the cog's key
  ASSERT_NE(h.Find("PanelSetup"), nullptr);
  EXPECT_FALSE(input().pointerLocked()) << "the mouse can use the panel";
  EXPECT_FLOAT_EQ(h.world().time().timeScale, 1.0f) << "the settings panel does not pause";
  auto& mouse = input();
  engine::Vec2 at;
  // The click goes through the mouse position and button instead of h.Click, because a press in
  // play could also lock the pointer. One frame sees the button down, the next ones see it
  // released.
  ASSERT_TRUE(engine::EventSystem::Get(h.world()).ScreenPointOf(*h.Find("RowSensitivityPlus"), at));
  mouse.SetMousePosition(at);
  mouse.SetMouseButton(0, true);
  h.Step();
  mouse.SetMouseButton(0, false);
  h.Step(2);
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.45f) << "a mouse click on the panel";
  EXPECT_FALSE(input().pointerLocked()) << "a click on the interface does not take the pointer";
  h.Click("ButtonClose");
  EXPECT_TRUE(input().pointerLocked()) << "closed, the pointer is the game's again";
}

TEST(ObjectiveLineTest, ChapterOneNamesItsGoalInThePlayersLanguageAfterTheOpening) {
  // Both globals are set before the load, so the line is already in the right language when the
  // scene starts.
  for (const auto& [language, line] : {std::pair<const char*, const char*>{"English", "Escape from the house"},
                                       {"Russian", "Сбегите из дома"}}) {
    VariblesGlobal::GameMode = 0;
    VariblesGlobal::SelectLanguage = language;
    harness::Harness h;
    ASSERT_TRUE(h.LoadScene("game"));
    h.Step();
    auto* text = h.Get<engine::Text>("Objective");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, line);
    EXPECT_EQ(text->color.a, 0.0f) << "hidden while the opening runs";
    // The opening is over when CanvasBlack is gone. Three seconds later the line is nearly opaque,
    // and ten seconds after that its alpha is back at exactly 0.
    ASSERT_TRUE(frontendtest::StepUntil(h, [&] { return !h.Find("CanvasBlack"); }, 30.0f));
    h.StepSeconds(3.0f);
    EXPECT_GT(text->color.a, 0.9f) << language;
    h.StepSeconds(10.0f);
    EXPECT_EQ(text->color.a, 0.0f) << "and it goes";
  }
  harness::Harness other;
  ASSERT_TRUE(other.LoadScene("playground"));
  other.Step();
  EXPECT_EQ(other.Get<engine::Text>("Objective")->text, "") << "a scene without an objective shows none";
}

}  // namespace
