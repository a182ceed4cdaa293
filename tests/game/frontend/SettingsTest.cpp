/*
 * Tests the settings from the plain arithmetic of a sensitivity step up to the panel, the stored
 * values and the touch controls. A press on a row changes a value in VariblesGlobal or
 * PlayerSettings, which takes effect at once and, apart from the language, is there again after a
 * restart. A restart is imitated in place: the values in memory are overwritten and then loaded
 * again, so the order of those lines matters. Sensitivity comes back through
 * SaveLoadG::LoadData(), the other settings through PlayerSettings::ApplyAll().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/IcoSetup.h"
#include "game/frontend/PanelSetup.h"
#include "game/frontend/TouchOnly.h"
#include "game/state/PlayerSettings.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontendtest::InScene;
using game::PanelSetup;
using game::PlayerSettings;
using game::VariblesGlobal;

// A step is 0.05, with 0.05 as the floor and 3.0 as the ceiling. Going up, 2.0 jumps straight to
// 3.0; going down, 3.0 gives 2.95, so the way back is not the mirror of the way up.
TEST(SensitivityTest, StepsAndBounds) {
  struct Case {
    float from;
    bool plus;
    float to;
  } cases[] = {{0.4f, true, 0.45f}, {2.0f, true, 3.0f}, {3.0f, true, 3.0f}, {3.0f, false, 2.95f},
               {0.05f, false, 0.05f}, {0.1f, false, 0.05f}, {1.95f, true, 2.0f}};
  for (const Case& c : cases) {
    const float got = c.plus ? PanelSetup::SensitivityPlus(c.from) : PanelSetup::SensitivityMinus(c.from);
    EXPECT_FLOAT_EQ(got, c.to) << c.from << (c.plus ? " plus" : " minus");
  }
  // From the start-up value every step lands on a multiple of 0.05 up to 2.0, then 3.0.
  float v = 0.4f;
  int steps = 0;
  // The limit of 100 ends the loop if a step ever fails to raise the value.
  while (v < 3.0f && steps < 100) {
    v = PanelSetup::SensitivityPlus(v);
    ++steps;
  }
  // From 0.4 to 2.0 there are 1.6 / 0.05 = 32 steps, and the jump to 3.0 makes 33. Rounding errors
  // that added up would change the count.
  EXPECT_EQ(steps, 33);
  EXPECT_EQ(PanelSetup::SensitivityText(0.4f), "0.4");
  EXPECT_EQ(PanelSetup::SensitivityText(0.45f), "0.45");
  EXPECT_EQ(PanelSetup::SensitivityText(3.0f), "3");
}

class SettingsPanelTest : public ::testing::Test {
 protected:
  // Puts the panel straight under the scene's Canvas without pressing a button, so it works in any
  // scene that has an object of that name.
  void Open(const char* scene) {
    ASSERT_TRUE(h.LoadScene(scene));
    h.Step();
    auto* canvas = h.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(h.world().Instantiate("UI/PanelSetup", &canvas->transform(), false), nullptr);
    h.Step();
  }
  // Counts by hand because two panels can share the name. Alive() leaves out those already
  // destroyed but still listed.
  int Panels() {
    int n = 0;
    for (const auto& o : h.world().objects())
      if (o->name() == "PanelSetup" && o->Alive()) ++n;
    return n;
  }
  harness::Harness h;
};

TEST_F(SettingsPanelTest, EveryStepIsSavedAndComesBackAtTheNextStart) {
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  h.Click("ButtonSetting");
  ASSERT_NE(h.Find("PanelSetup"), nullptr) << "the main menu's settings button opens the panel";
  EXPECT_EQ(h.Get<engine::Text>("TextTitleSens")->text, "Sensibility");
  EXPECT_EQ(h.Get<engine::Text>("MainMenuText")->text, "MAIN MENU");
  EXPECT_EQ(h.Get<engine::Text>("TextSensitivity")->text, "0.4");
  h.Click("RowSensitivityPlus");
  h.Click("RowSensitivityPlus");
  EXPECT_EQ(h.Get<engine::Text>("TextSensitivity")->text, "0.5");
  // Overwrites the value first, so that the 0.5 below can only come from the save.
  VariblesGlobal::Sensitivity = 0.4f;  // a new start reads the save
  game::SaveLoadG::LoadData();
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.5f);
  // One more step without closing the panel: the save must follow each press, not the closing.
  h.Click("RowSensitivityMinus");
  VariblesGlobal::Sensitivity = 0.4f;
  game::SaveLoadG::LoadData();
  EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.45f);
}

TEST_F(SettingsPanelTest, MainMenuButtonClosesInTheMainMenuAndLeavesALevel) {
  Open("main");
  h.Click("ButtonMainMenu");
  EXPECT_EQ(Panels(), 0);
  EXPECT_EQ(h.Find("PanelLoad"), nullptr) << "nothing is loaded from the main menu itself";
  EXPECT_EQ(h.world().activeSceneName(), "main");

  // The same button now has to load the main menu, because the active scene is not the main menu.
  Open("game3");
  h.Click("ButtonMainMenu");
  EXPECT_NE(h.Find("PanelLoad"), nullptr);
  EXPECT_TRUE(InScene(h, "main", 40.0f));
}

TEST_F(SettingsPanelTest, TwoGearPressesOpenTwoPanelsAndEachCloseRemovesOne) {
  ASSERT_TRUE(h.LoadScene("main"));
  h.Step();
  // Calls the handler directly, so the first panel cannot get in the way of the second press.
  h.Get<game::IcoSetup>("ButtonSetting")->ShowSetup();
  h.Get<game::IcoSetup>("ButtonSetting")->ShowSetup();
  h.Step();
  EXPECT_EQ(Panels(), 2);
  h.Click("ButtonClose");
  EXPECT_EQ(Panels(), 1);
  h.Click("ButtonClose");
  EXPECT_EQ(Panels(), 0);
}

TEST_F(SettingsPanelTest, PlayerSettingsApplyAtOnceAndAreStored) {
  Open("main");
  h.Click("Row_brightnessPlus");
  EXPECT_FLOAT_EQ(engine::RenderSettings::playerBrightness(), 1.1f);
  // Twenty more steps of 0.1 from 1.1 would reach 3.1, so the upper end of the range, 2.0, has to
  // stop them.
  for (int i = 0; i < 20; ++i) h.Click("Row_brightnessPlus");
  EXPECT_FLOAT_EQ(PlayerSettings::Get("brightness"), 2.0f) << "kept within its range";
  h.Click("Row_volumeMinus");
  EXPECT_NEAR(engine::AudioSettings::master(), 0.9f, 1e-4f);
  h.Click("Row_vsyncMinus");
  EXPECT_EQ(engine::AppInfo::VSyncCount(), 0);
  h.Click("Row_invertPlus");
  EXPECT_TRUE(PlayerSettings::InvertLook());
  h.Click("Row_fovPlus");
  EXPECT_FLOAT_EQ(PlayerSettings::FieldOfView(), 65.0f);
  h.Click("Row_fullscreenPlus");
  bool on = false;
  // The panel only leaves a request for fullscreen, which is fetched here; `on` starts false, so
  // true must come from the request.
  EXPECT_TRUE(engine::AppInfo::TakeFullscreenRequest(on));
  EXPECT_TRUE(on);
  h.Click("Row_shadowsMinus");
  EXPECT_EQ(engine::GraphicsOptions::Current().shadows, engine::ShadowQuality::Off);
  h.Click("Row_antialiasingMinus");
  EXPECT_FALSE(engine::GraphicsOptions::Current().antialiasing);
  // A new start: the stored values come back.
  engine::Preferences::Reset();
  engine::RenderSettings::SetPlayerBrightness(1.0f);
  engine::GraphicsOptions::Reset();
  PlayerSettings::ApplyAll();
  EXPECT_FLOAT_EQ(engine::RenderSettings::playerBrightness(), 2.0f);
  EXPECT_TRUE(PlayerSettings::InvertLook());
  EXPECT_EQ(engine::AppInfo::VSyncCount(), 0);
  EXPECT_EQ(engine::GraphicsOptions::Current().shadows, engine::ShadowQuality::Off);
  EXPECT_FALSE(engine::GraphicsOptions::Current().antialiasing);
}

TEST_F(SettingsPanelTest, LanguageRowRewritesThePanelForThisRun) {
  Open("main");
  // Both lambdas look their object up again on every call, so they stay right if the change of
  // language rebuilds the rows.
  auto value = [&] { return h.world().FindIncludingInactive("Row_language")->transform().Find("Value")->gameObject().GetComponent<engine::Text>()->text; };
  auto caption = [&] { return h.world().FindIncludingInactive("Row_volume")->transform().Find("RowLabel")->gameObject().GetComponent<engine::Text>()->text; };
  EXPECT_EQ(value(), "English");
  EXPECT_EQ(caption(), "Volume");
  h.Click("Row_languagePlus");
  EXPECT_EQ(VariblesGlobal::SelectLanguage, "Russian");
  EXPECT_EQ(value(), "Русский");
  EXPECT_EQ(caption(), "Громкость");
  EXPECT_FALSE(engine::Preferences::HasKey("settings.language")) << "the language is not stored";
}

TEST(TouchControlsTest, AutomaticHidesTheJoystickUntilTheFirstTouch) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("playground"));
  h.Step();
  auto* joystick = h.Get<game::TouchOnly>("Fixed Joystick");
  ASSERT_NE(joystick, nullptr);
  auto* picture = h.Get<engine::Image>("Fixed Joystick");
  EXPECT_FALSE(joystick->shown()) << "a desktop start: keyboard and mouse";
  EXPECT_FALSE(picture->enabled());
  auto& input = h.world().GetSystem<engine::InputSystem>();
  input.NoteTouchInput();
  h.Step();
  EXPECT_TRUE(picture->enabled()) << "back on the first touch";
  // In the automatic setting the last input used decides: a touch brings the joystick back, a key
  // hides it again.
  input.SetKey(engine::Key::W, true);
  h.Step();
  input.SetKey(engine::Key::W, false);
  h.Step();
  EXPECT_FALSE(picture->enabled());
  // The last input was a key, so the picture can only be visible because the setting overrides it.
  PlayerSettings::Set("touch", 1.0f);  // shown
  h.Step();
  EXPECT_TRUE(picture->enabled());
  PlayerSettings::Set("touch", 2.0f);  // hidden
  // A touch would show the joystick in the automatic setting; with 2 it must stay hidden.
  input.NoteTouchInput();
  h.Step();
  EXPECT_FALSE(picture->enabled());
  // Hidden, the stick still walks the player from the keyboard.
  const engine::Vec3 start = h.Find("FPSController")->transform().position();
  // Only the picture is switched off, so the key still has to move the player, by more than 0.5
  // units in one second.
  input.SetKey(engine::Key::W, true);
  h.StepSeconds(1.0f);
  input.SetKey(engine::Key::W, false);
  EXPECT_GT((h.Find("FPSController")->transform().position() - start).Length(), 0.5f);
}

}  // namespace
