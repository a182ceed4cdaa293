#pragma once
// Stun-gun ammunition: one charge more.

#include "game/world/Consumable.h"

namespace game {

class Battery : public Consumable {
 protected:
  void Count() override;
};

}  // namespace game
