#pragma once
// The door of the code lock: it does nothing until the keypad has been given
// the level's code, then opens and closes like an ordinary door. Opponents
// do not open it.

#include "game/world/DoorBase.h"

namespace game {

class DoorCode : public DoorBase {
 public:
  float AngleY = 0.0f;

  void Start() override;
  void OpenClose() override;
};

}  // namespace game
