#pragma once
// The board (hand name "Wood"). The hand hides its world copy itself.

#include "game/world/HandItem.h"

namespace game {

class WoodGM : public HandItem {
 public:
  WoodGM() : HandItem("Wood", TapRule{5.0f, true, false}, false) {}
};

}  // namespace game
