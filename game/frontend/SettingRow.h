#pragma once
// One row of the settings panel for a player setting (PlayerSettings): its
// caption, its value, and minus / plus buttons bound to Decrease / Increase.
// Children: "RowLabel" (caption) and "Value" (the value text).
//   {"type": "SettingRow", "Setting": "brightness"}

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class SettingRow : public engine::Behaviour {
 public:
  std::string Setting;

  void Start() override;
  void Increase();
  void Decrease();
  // Shows the caption and the current value.
  void Refresh();

 private:
  void Changed();
};

}  // namespace game
