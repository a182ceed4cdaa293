#pragma once
// The look area: a transparent picture over the play screen that turns a
// finger drag into a pixel delta per frame. The finger that pressed it is
// followed until it is lifted; while nothing presses it the delta is (0, 0).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

class FixedTouchField : public engine::Behaviour {
 public:
  engine::Vec2 TouchDist{};   // drag of this frame, pixels
  engine::Vec2 PointerOld{};  // finger position at the previous frame
  int PointerId = 0;
  bool Pressed = false;

  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  engine::Vec2 PointerPosition() const;
};

}  // namespace game
