#pragma once
// A piece of meat for the dog. The hand hides its world copy itself.

#include "game/world/HandItem.h"

namespace game {

class meat : public HandItem {
 public:
  meat() : HandItem("meat", TapRule{3.0f, true, false}, false) {}
};

}  // namespace game
