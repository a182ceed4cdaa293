#pragma once
// The canoe paddle.

#include "game/world/HandItem.h"

namespace game {

class canoePaddle : public HandItem {
 public:
  canoePaddle() : HandItem("canoePaddle", TapRule{3.0f, true, false}) {}
};

}  // namespace game
