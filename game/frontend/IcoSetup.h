#pragma once
// The gear button: opens the settings panel over the current screen (the
// main menu or a level); the game goes on behind it.

#include "engine/core/Behaviour.h"

namespace game {

class IcoSetup : public engine::Behaviour {
 public:
  static constexpr const char* kPanel = "UI/PanelSetup";
  void ShowSetup();
};

}  // namespace game
