/*
 * Shows and changes the look sensitivity held in VariblesGlobal, and looks after the pointer for
 * as long as the panel exists. Start finds the two text widgets and notes whether the pointer was
 * locked; each press of plus or minus then steps the value, redraws it and saves. Closing destroys
 * the panel object, and OnDestroy gives back the pointer lock that Start took.
 */
#include "game/frontend/PanelSetup.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MenuWidgets.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void PanelSetup::Start() {
  sceneName = world().activeSceneName();
  auto& input = world().GetSystem<engine::InputSystem>();
  // Opened from PauseMenu::Settings, the panel finds the pointer already freed, so this is false
  // and closing the panel does not lock it while the pause menu is still up.
  tookPointer_ = input.pointerLocked();
  if (tookPointer_) input.SetPointerLocked(false);
  auto textOf = [this](const char* name) -> engine::Text* {
    engine::GameObject* o = Find(name);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  };
  SensText = textOf("TextSensitivity");
  SensTitle = textOf("TextTitleSens");
  ShowSensitivity();
  if (SensTitle) SensTitle->SetText(VariblesGlobalText::Text24);
  SetTextOf(*this, "MainMenuText", VariblesGlobalText::Text31);
}

void PanelSetup::OnDestroy() {
  if (tookPointer_) world().GetSystem<engine::InputSystem>().SetPointerLocked(true);
}

// Half to even, in double precision, as the save keeps it.
float PanelSetup::RoundTwoDecimals(float value) {
  // nearbyint follows the current rounding mode, so the mode is set for this one call and then put
  // back for the rest of the program. 0.125 becomes 12.5, then 12, and gives 0.12.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
  std::fesetround(mode);
  return static_cast<float>(r);
}

float PanelSetup::SensitivityPlus(float value) {
  float v = value + 0.05f;
  if (v > 2.0f) v = 3.0f;
  return RoundTwoDecimals(v);
}

float PanelSetup::SensitivityMinus(float value) {
  float v = value - 0.05f;
  // Keeps the value above zero: 0.05 less one step gives 0, which goes back to 0.05. The negated
  // test also catches a NaN.
  if (!(v > 0.0f)) v = 0.05f;
  return RoundTwoDecimals(v);
}

std::string PanelSetup::SensitivityText(float value) {
  char buf[32];
  // Two fixed decimals first, then trailing zeros and a bare point are cut: 3.00 shrinks to "3."
  // and then "3", while 0.45 stays whole.
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void PanelSetup::ShowSensitivity() {
  if (SensText) SensText->SetText(SensitivityText(VariblesGlobal::Sensitivity));
}

void PanelSetup::SensPlus() {
  VariblesGlobal::Sensitivity = SensitivityPlus(VariblesGlobal::Sensitivity);
  ShowSensitivity();
  SaveLoadG::SaveData();
}

void PanelSetup::SensMinus() {
  VariblesGlobal::Sensitivity = SensitivityMinus(VariblesGlobal::Sensitivity);
  ShowSensitivity();
  SaveLoadG::SaveData();
}

void PanelSetup::CloseSetup() {
  if (engine::GameObject* panel = Find("PanelSetup")) Destroy(panel);
}

void PanelSetup::ButtonMainMenu() {
  if (sceneName == "main") {
    CloseSetup();
    return;
  }
  ShowLoadingOverlay(*this);
  LoadingScreen::Load(world(), "main", LoadingScreen::Mode::SLOW, "");
}

ENGINE_REGISTER_COMPONENT(PanelSetup, [](engine::Fields<PanelSetup>& f) {
  f.NeedsScene("main");
  f.Add("sceneName", &PanelSetup::sceneName);
  f.NeedsObject("TextSensitivity").NeedsObject("TextTitleSens").NeedsObject("MainMenuText");
  f.NeedsResource("UI/PanelLoad").NeedsResource(LoadingScreen::kResource);
});
ENGINE_REGISTER_METHOD(PanelSetup, SensPlus);
ENGINE_REGISTER_METHOD(PanelSetup, SensMinus);
ENGINE_REGISTER_METHOD(PanelSetup, CloseSetup);
ENGINE_REGISTER_METHOD(PanelSetup, ButtonMainMenu);

}  // namespace game
