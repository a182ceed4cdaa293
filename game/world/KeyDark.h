#pragma once
// The dark key.

#include "game/world/HandItem.h"

namespace game {

class KeyDark : public HandItem {
 public:
  KeyDark() : HandItem("KeyDark", TapRule{3.0f, true, true}) {}
};

}  // namespace game
