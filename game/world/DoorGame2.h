#pragma once
// The chapter-2 door: powered shut until the red cable has been cut
// (VariblesGlobal::game2_OpenDoor), then an ordinary door. Opponents open it
// by walking into it. Unlike the other doors it honours an authored open
// state by turning itself open at scene entry.

#include "game/world/SwingDoor.h"

namespace game {

class DoorGame2 : public SwingDoor {
 public:
  void Start() override;

 protected:
  bool PressGate() override;
  void OnPressAccepted() override { Lock = false; }
};

}  // namespace game
