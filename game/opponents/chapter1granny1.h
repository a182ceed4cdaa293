#pragma once
// Ridora's bad ending: the camera drifts along the room towards her, she turns,
// strikes, and the camera is knocked over before the death panel.

#include "game/opponents/CameraDrive.h"

namespace game {

class chapter1granny1 : public CameraDrive {
 public:
  chapter1granny1();
  void Start() override;
  void Update() override;

 private:
  void PhaseAction();
};

}  // namespace game
