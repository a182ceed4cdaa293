#pragma once
// The other car wheel.

#include "game/text/VariblesGlobalText.h"
#include "game/world/HandItem.h"

namespace game {

class wheel2 : public HandItem {
 public:
  wheel2() : HandItem("wheel2", TapRule{3.0f, true, false}, true, &VariblesGlobalText::Text16) {}
};

}  // namespace game
