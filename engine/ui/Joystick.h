#pragma once
// The on-screen joystick: a finger that presses it pushes a two-axis vector
// (each axis -1..1, length at most 1) by its offset from the centre, measured
// in half the rectangle's size. While no finger holds it, the keyboard and
// gamepad stand-in (WASD, arrows, left stick) push it. An optional handle
// object follows the vector.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component {
 public:
  float handleRange = 1.0f;  // handle travel, in half sizes
  float deadZone = 0.0f;     // vectors shorter than this read as zero
  bool useStandIn = true;    // follow the keyboard / gamepad while not held
  Ref<GameObject> handle;

  Vec2 Direction() const { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  bool held() const { return pointerId_ >= 0; }

  // The vector for a pointer at `pointer` over a joystick drawn at `screenRect`.
  static Vec2 InputFor(Vec2 pointer, const Rect& screenRect, float deadZone);

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;

 private:
  friend class EventSystem;
  int pointerId_ = -1;
  Vec2 input_{};
};

}  // namespace engine
