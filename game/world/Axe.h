#pragma once
// The axe. A long press takes it too.

#include "game/world/HandItem.h"

namespace game {

class Axe : public HandItem {
 public:
  Axe() : HandItem("Axe", TapRule{3.0f, false, false}) {}
};

}  // namespace game
