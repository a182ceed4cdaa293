#pragma once
// The red key.

#include "game/world/HandItem.h"

namespace game {

class KeyRed : public HandItem {
 public:
  KeyRed() : HandItem("KeyRed", TapRule{3.0f, true, true}) {}
};

}  // namespace game
