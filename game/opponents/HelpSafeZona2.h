#pragma once
// Deep in a safe zone: offers the rating panel once, then removes itself.

#include "game/opponents/TriggerZone.h"

namespace game {

class HelpSafeZona2 : public TriggerZone {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
