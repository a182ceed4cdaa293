#pragma once
// What every door shares: the authored open state and opening angle, the pose
// it had when it entered the scene (its closed pose), and the snap to the open
// or closed angle about one axis. Doors use the common tap rule with a reach
// of 4 m.

#include "engine/core/Math.h"
#include "game/world/Tappable.h"

namespace game {

class DoorBase : public Tappable {
 public:
  std::string_view PromptKey() const override { return "door"; }
  static constexpr float kReach = 4.0f;

  bool Open = false;    // authored initial state; flips on every opening or closing
  float Angle = 90.0f;  // how far the door turns when it opens, degrees

  explicit DoorBase(TapRule rule = TapRule{kReach}) : Tappable(rule) {}

  void Start() override;

  // Opens a closed door, closes an open one.
  virtual void OpenClose() = 0;

 protected:
  void OnTap() override { OpenClose(); }
  // The closed angle about `axis` (0 x, 1 y) recorded at scene entry.
  float ClosedAngle(int axis) const { return closedEuler_[axis]; }
  // Snaps the rotation about `axis` to the closed angle plus `turn`; the other
  // two angles stay as they were at scene entry.
  void TurnBy(int axis, float turn);

 private:
  engine::Vec3 closedEuler_{};
};

}  // namespace game
