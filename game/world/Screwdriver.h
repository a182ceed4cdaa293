#pragma once
// The screwdriver; it breaks the safe open.

#include "game/text/VariblesGlobalText.h"
#include "game/world/HandItem.h"

namespace game {

class Screwdriver : public HandItem {
 public:
  Screwdriver() : HandItem("Screwdriver", TapRule{3.0f, true, true}, true, &VariblesGlobalText::Text21) {}
};

}  // namespace game
