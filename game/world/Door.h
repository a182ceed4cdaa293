#pragma once
// An ordinary door about the vertical axis. A locked one rattles (at any
// distance) until the player taps it within reach holding the key named by
// LockNameKey; that press unlocks it for good and the same tap opens it.
// Opponents ("Bot") open a closed door by walking into it, locked or not.

#include <string>

#include "game/world/SwingDoor.h"

namespace game {

class Door : public SwingDoor {
 public:
  std::string LockNameKey;

 protected:
  bool PressGate() override;
  void OnPressAccepted() override;
};

}  // namespace game
