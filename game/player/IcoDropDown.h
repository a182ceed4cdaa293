#pragma once
// The drop button: a tap lets the held item go (the hand puts it down in front
// of the player) and plays the put-down sound.

#include "engine/core/Behaviour.h"

namespace game {

class IcoDropDown : public engine::Behaviour {
 public:
  void ClickIco();
};

}  // namespace game
