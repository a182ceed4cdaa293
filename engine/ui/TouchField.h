#pragma once
// A (usually invisible) area that turns a finger drag into a per-frame pixel
// delta: the finger that pressed it, followed until it is lifted. With the
// desktop pointer locked, the look stand-in (mouse motion, right stick) holds
// it instead. Behaviours on the same object get the press and release too.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TouchField : public Component {
 public:
  Vec2 TouchDist() const { return dist_; }  // this frame's drag, pixels; (0, 0) when not pressed
  bool Pressed() const { return pressed_; }
  int pointerId() const { return pointerId_; }

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;

 private:
  friend class EventSystem;
  bool pressed_ = false;
  int pointerId_ = -1;
  Vec2 old_{};
  Vec2 dist_{};
};

}  // namespace engine
