/*
 * Describes a hand item that also gives its base the address of a text.
 */
#pragma once
// The petrol can.

#include "game/text/VariblesGlobalText.h"
#include "game/world/HandItem.h"

namespace game {

class jerrycan : public HandItem {
 public:
  jerrycan() : HandItem("jerrycan", TapRule{3.0f, true, false}, true, &VariblesGlobalText::Text16) {}
};

}  // namespace game
