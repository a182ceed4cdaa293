#pragma once
// The car key.

#include "game/world/HandItem.h"

namespace game {

class keycar : public HandItem {
 public:
  keycar() : HandItem("keycar", TapRule{3.0f, true, false}) {}
};

}  // namespace game
