#pragma once
// The hammer; it breaks the wall and mends the ladder.

#include "game/world/HandItem.h"

namespace game {

class Molotok : public HandItem {
 public:
  Molotok() : HandItem("Molotok", TapRule{3.0f, true, false}) {}
};

}  // namespace game
