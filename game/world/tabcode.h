#pragma once
// The note with the door code (hand name "Code").

#include "game/world/HandItem.h"

namespace game {

class tabcode : public HandItem {
 public:
  tabcode() : HandItem("Code", TapRule{3.0f, true, false}) {}
};

}  // namespace game
