/*
 * Records the closed pose at scene entry and measures every turn from it, so repeated openings
 * never add up.
 */
#include "game/world/DoorBase.h"

#include "engine/core/GameObject.h"

namespace game {

void DoorBase::Start() {
  Tappable::Start();
  closedEuler_ = transform().eulerAngles();
}

void DoorBase::TurnBy(int axis, float turn) {
  engine::Vec3 e = closedEuler_;
  e[axis] = closedEuler_[axis] + turn;
  transform().SetEulerAngles(e);
}

}  // namespace game
