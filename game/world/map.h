#pragma once
// The map, shown in the hand only.

#include "game/world/HandItem.h"

namespace game {

class map : public HandItem {
 public:
  map() : HandItem("map", TapRule{3.0f, true, false}) {}
};

}  // namespace game
