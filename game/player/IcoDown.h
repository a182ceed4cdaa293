#pragma once
// The crouch ("IcoDown") and stand ("IcoUp") buttons: they switch the
// player's posture, the capsule height and the height of the drop point.
// Standing up always succeeds.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class IcoDown : public engine::Behaviour {
 public:
  static constexpr float kCrouchHeight = 0.2f;
  static constexpr float kStandHeight = 1.8f;
  static constexpr float kDropPointShift = 0.7f;
  static constexpr float kStandLift = 1.0f;

  engine::Ref<engine::GameObject> Player;      // "FPSController"
  engine::Ref<engine::GameObject> FPSimpulse;  // the drop point
  engine::Ref<engine::GameObject> icoUp;
  engine::Ref<engine::GameObject> icoDown;
  bool PositionUP = true;  // true standing

  void Start() override;
  void HumanDown();
  void HumanUp();
};

}  // namespace game
