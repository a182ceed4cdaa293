/*
 * Describes a hand item that also gives its base the address of a text.
 */
#pragma once
// A car wheel.

#include "game/text/VariblesGlobalText.h"
#include "game/world/HandItem.h"

namespace game {

class wheel1 : public HandItem {
 public:
  wheel1() : HandItem("wheel1", TapRule{3.0f, true, false}, true, &VariblesGlobalText::Text16) {}
};

}  // namespace game
