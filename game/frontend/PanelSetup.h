#pragma once
// The settings panel: look sensitivity minus / plus (saved in the save file
// at every step), close, and the main-menu button (in the main menu it only
// closes). Its other rows are SettingRow objects. Opened in a level it frees
// the pointer (and locks it again when it closes), so the mouse can use it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class PanelSetup : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> SensText;
  engine::Ref<engine::Text> SensTitle;
  std::string sceneName;

  void Start() override;
  void OnDestroy() override;

  void SensPlus();
  void SensMinus();
  void CloseSetup();
  void ButtonMainMenu();

  // One step of the sensitivity, as the buttons take it.
  static float SensitivityPlus(float value);
  static float SensitivityMinus(float value);
  // The value as the panel shows it ("0.4", "0.45", "3").
  static std::string SensitivityText(float value);

 private:
  static float RoundTwoDecimals(float value);
  void ShowSensitivity();
  bool tookPointer_ = false;  // the pointer was locked when the panel opened
};

}  // namespace game
