#pragma once
// The ventilation duct: while the player is inside, the stand/crouch button is hidden.

#include "game/opponents/TriggerZone.h"

namespace game {

class Ventilyaciya : public TriggerZone {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnTriggerExit(engine::GameObject& other) override;

 protected:
  bool HidesMesh() const override { return false; }
};

}  // namespace game
