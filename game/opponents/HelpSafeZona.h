#pragma once
// The way into a safe zone: tells the player once that the old people cannot
// follow, then removes itself (even when another hint was on screen).

#include "game/opponents/TriggerZone.h"

namespace game {

class HelpSafeZona : public TriggerZone {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
