#pragma once
// The knife; it cuts the big piece of meat.

#include "game/world/HandItem.h"

namespace game {

class Knife : public HandItem {
 public:
  Knife() : HandItem("Knife", TapRule{3.0f, true, true}) {}
};

}  // namespace game
