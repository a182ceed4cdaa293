#pragma once
// A car wheel.

#include "game/world/HandItem.h"

namespace game {

class wheel1 : public HandItem {
 public:
  wheel1() : HandItem("wheel1", TapRule{3.0f, true, false}) {}

 protected:
  void OnTaking() override;
};

}  // namespace game
