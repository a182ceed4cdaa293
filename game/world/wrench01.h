#pragma once
// The wrench; it undoes the screws.

#include "game/world/HandItem.h"

namespace game {

class wrench01 : public HandItem {
 public:
  wrench01() : HandItem("wrench01", TapRule{3.0f, true, true}) {}
};

}  // namespace game
