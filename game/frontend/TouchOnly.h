#pragma once
// An on-screen control that only a touch screen needs (the joystick): shown
// or hidden as the player's touch-controls setting says; in automatic mode it
// hides while keyboard, mouse or gamepad is in use and comes back on the
// first touch. Hiding turns its pictures off; the control keeps working.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

namespace game {

class TouchOnly : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
  bool shown() const { return shown_; }

 private:
  void Show(bool show);
  std::vector<engine::Ref<engine::Graphic>> graphics_;
  bool shown_ = true;
  bool applied_ = false;
};

}  // namespace game
