#pragma once
// The other car wheel.

#include "game/world/HandItem.h"

namespace game {

class wheel2 : public HandItem {
 public:
  wheel2() : HandItem("wheel2", TapRule{3.0f, true, false}) {}

 protected:
  void OnTaking() override;
};

}  // namespace game
