#pragma once
// A back button of the front end: goes to `Scene` through the loading screen
// (FAST), for screens the player reaches from the main menu.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class SceneBack : public engine::Behaviour {
 public:
  std::string Scene = "main";

  void GoBack();
};

}  // namespace game
