#pragma once
// The rating panel offered in a safe zone: asks whether the player likes the
// game, opens the store page, or closes.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class PanelSafeZone : public engine::Behaviour {
 public:
  void Start() override;

  // Opens this game's store page.
  void RateIt();
  // Closes the panel.
  void CloseRate();

 private:
  void SetText(const char* objectName, const std::string& text);
};

}  // namespace game
