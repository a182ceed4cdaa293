#pragma once
// The petrol can.

#include "game/world/HandItem.h"

namespace game {

class jerrycan : public HandItem {
 public:
  jerrycan() : HandItem("jerrycan", TapRule{3.0f, true, false}) {}

 protected:
  void OnTaking() override;
};

}  // namespace game
