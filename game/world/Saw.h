#pragma once
// The saw; it cuts the plank off.

#include "game/world/HandItem.h"

namespace game {

class Saw : public HandItem {
 public:
  Saw() : HandItem("Saw", TapRule{3.0f, true, false}) {}
};

}  // namespace game
