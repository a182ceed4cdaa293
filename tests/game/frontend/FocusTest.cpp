/*
 * Drives the real front-end scenes with keys, gamepad buttons and touch, and checks which button
 * holds the focus after each press. Focused() reads the focus from the world's EventSystem as a
 * name, and the Key and Pad helpers spend one frame pressed and one released, so a check sees the
 * state after both. The tests step at least one frame after LoadScene before they ask for the
 * focus.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/UiBatch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/LoadingScreen.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using engine::GamepadButton;
using engine::Key;
using frontendtest::InScene;
using frontendtest::Pad;
using game::VariblesGlobal;

// Having no focus is a valid state, so it gets a name of its own that tests can compare with.
std::string Focused(harness::Harness& h) {
  engine::GameObject* f = engine::EventSystem::Get(h.world()).focused();
  return f ? f->name() : "<none>";
}

TEST(FocusTest, KeyboardWalksTheMainMenuAndItsSettingsPanel) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  EXPECT_EQ(Focused(h), "ButtonStart") << "the group's first button has the focus from the start";
  frontendtest::Key(h, Key::Down);
  EXPECT_EQ(Focused(h), "ButtonSetting");
  frontendtest::Key(h, Key::Down);
  EXPECT_EQ(Focused(h), "ButtonAchievements");
  frontendtest::Key(h, Key::Up);
  EXPECT_EQ(Focused(h), "ButtonSetting");
  frontendtest::Key(h, Key::Enter);
  ASSERT_NE(h.Find("PanelSetup"), nullptr) << "Enter presses the focused button";
  EXPECT_EQ(game::LoadingScreen::getInstance(), nullptr) << "and only that one (START also listens to Enter)";
  EXPECT_EQ(Focused(h), "RowSensitivityPlus") << "the panel on top takes the focus";
  frontendtest::Key(h, Key::Tab);
  EXPECT_NE(Focused(h), "RowSensitivityPlus") << "Tab walks the panel";
  // In play Tab locks and frees the pointer, so the lock state shows that the menu alone took the
  // key.
  EXPECT_FALSE(h.world().GetSystem<engine::InputSystem>().pointerLocked()) << "Tab walks the menu, not the pointer";
  frontendtest::Key(h, Key::Tab, true);
  EXPECT_EQ(Focused(h), "RowSensitivityPlus") << "Shift+Tab walks back";
  // The focus is on the plus button, so Enter adds one step of 0.05 to the start value 0.4.
  frontendtest::Key(h, Key::Enter);
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.45f);
  frontendtest::Key(h, Key::Escape);
  EXPECT_EQ(h.Find("PanelSetup"), nullptr) << "Escape goes back";
  EXPECT_EQ(h.world().activeSceneName(), "main");
  EXPECT_EQ(Focused(h), "ButtonSetting") << "back where the panel was opened from";
}

TEST(FocusTest, ATouchScreenShowsNoFocusUntilAKeyIsUsed) {
  harness::Harness h;
  // Noted before the load, so that touch is already the last input used when the menu starts.
  h.world().GetSystem<engine::InputSystem>().NoteTouchInput();
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step(3);
  EXPECT_EQ(Focused(h), "<none>");
  frontendtest::Key(h, Key::Down);
  EXPECT_EQ(Focused(h), "ButtonStart") << "the first move focuses the group's first button";
}

TEST(FocusTest, GamepadChoosesAModeAndGoesBack) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("pregame"));
  h.Step();
  EXPECT_EQ(Focused(h), "ClassicCard");
  Pad(h, GamepadButton::DPadRight);
  EXPECT_EQ(Focused(h), "HardCard");
  Pad(h, GamepadButton::A);
  EXPECT_EQ(VariblesGlobal::GameMode, 2);
  // The stick moves the focus once per push.
  auto& input = h.world().GetSystem<engine::InputSystem>();
  // Held for five frames, the stick must still count as one move, from HardCard one card left to
  // ClassicCard.
  input.SetLeftStick({-1.0f, 0.0f});
  h.Step(5);
  input.SetLeftStick({});
  h.Step();
  EXPECT_EQ(Focused(h), "ClassicCard");
  Pad(h, GamepadButton::B);
  EXPECT_TRUE(InScene(h, "main", 10.0f)) << "B goes back";
}

TEST(FocusTest, TheFocusedButtonIsFramedFromTheFirstFrame) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  auto& ui = engine::UiSystem::Get(h.world());
  auto& events = engine::EventSystem::Get(h.world());
  ASSERT_NE(events.focused(), nullptr) << "no key pressed yet";
  // Both batches are built with no Step() between them, so the focus is the only difference and
  // the four extra quads are its frame.
  engine::UiBatch framed, bare;
  ui.BuildBatch(framed);
  events.SetFocused(nullptr);
  ui.BuildBatch(bare);
  EXPECT_EQ(framed.quadCount(), bare.quadCount() + 4);
}

TEST(FocusTest, ACoveredButtonCannotTakeTheFocus) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("welcome"));
  h.Step();
  frontendtest::StepUntil(h, [&] { return h.Find("Continue") != nullptr; }, 10.0f);
  ASSERT_NE(h.Find("PrivacyDialog"), nullptr);
  auto& events = engine::EventSystem::Get(h.world());
  engine::NavigationGroup* top = events.TopGroup();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->gameObject().name(), "PrivacyDialog");
  auto buttons = events.FocusableButtons(*top);
  // Compared as an ordered list: this checks the walking order, and that Continue, present in the
  // same scene, is not offered while the dialog is on top.
  std::vector<std::string> names;
  for (auto* b : buttons) names.push_back(b->name());
  EXPECT_EQ(names, (std::vector<std::string>{"privacy_btn", "privacy_agree_btn"}));
  frontendtest::Key(h, Key::Down);
  EXPECT_EQ(Focused(h), "privacy_agree_btn");
  frontendtest::Key(h, Key::Enter);
  EXPECT_EQ(h.Find("PrivacyDialog"), nullptr);
  h.Step();
  EXPECT_EQ(Focused(h), "Continue") << "the focus leaves the closed dialog, and shows";
}

}  // namespace
