#pragma once
// Input glue on the player: every frame the joystick's vector becomes the body
// controller's movement input (none while the player hides) and the look
// area's drag becomes the look input.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Joystick;
}

namespace game {

class FirstPersonController;
class FixedTouchField;

class MoveScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Joystick> MoveJoystick;  // "Fixed Joystick"
  engine::Ref<FixedTouchField> TouchField;     // "TouchField"

  void Start() override;
  void Update() override;

 private:
  engine::Ref<FirstPersonController> body_;  // the body controller beside this script
};

}  // namespace game
