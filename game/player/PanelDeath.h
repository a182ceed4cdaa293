#pragma once
// The death panel at the end of the bad ending: after 5 s it offers the
// button back to the main menu.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class PanelDeath : public engine::Behaviour {
 public:
  float TimerLeft = 5.0f;
  engine::Ref<engine::GameObject> bMainMenu;  // "MainMenu"

  void Start() override;
  void Update() override;
  // Loads the main menu at once.
  void MainMenu();
};

}  // namespace game
