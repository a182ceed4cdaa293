/*
 * Raises the speed first, up to its cap, then moves by the new speed: from rest, a 0.1 s frame
 * covers 0.03 units.
 */
#include "game/world/bmwx5.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void bmwx5::Update() {
  float dt = deltaTime();
  Speed = std::min(Speed + kAcceleration * dt, kTopSpeed);
  transform().SetPosition(transform().position() + engine::Vec3{Speed * dt, 0.0f, 0.0f});
}

ENGINE_REGISTER_COMPONENT(bmwx5, [](engine::Fields<bmwx5>& f) { f.Add("Speed", &bmwx5::Speed); });

}  // namespace game
