#pragma once
// The crowbar; it opens the grate.

#include "game/world/HandItem.h"

namespace game {

class Crowbar : public HandItem {
 public:
  Crowbar() : HandItem("Crowbar", TapRule{3.0f, true, false}) {}
};

}  // namespace game
