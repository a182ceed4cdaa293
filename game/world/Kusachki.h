#pragma once
// The wire cutters; they cut the red cable.

#include "game/world/HandItem.h"

namespace game {

class Kusachki : public HandItem {
 public:
  Kusachki() : HandItem("Kusachki", TapRule{3.0f, true, true}) {}
};

}  // namespace game
