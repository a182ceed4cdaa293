#pragma once
// The buttons of the chapter-1 ending screen.

#include "engine/core/Behaviour.h"

namespace game {

class FinishUi : public engine::Behaviour {
 public:
  // Covers the screen with the loading panel and goes back to the main menu.
  void ButtonMainMenu();
  // Opens the game's store page for rating.
  void RateGame();
};

}  // namespace game
