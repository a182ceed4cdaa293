#pragma once
// The green key.

#include "game/world/HandItem.h"

namespace game {

class KeyGreen : public HandItem {
 public:
  KeyGreen() : HandItem("KeyGreen", TapRule{3.0f, true, true}) {}
};

}  // namespace game
