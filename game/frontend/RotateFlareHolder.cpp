/*
 * Turns the object a little each frame by speed times frame time: at 0.1 s the three steps are -6,
 * -3 and -1.2 degrees.
 */
#include "game/frontend/RotateFlareHolder.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void RotateFlareHolder::Update() {
  const float t = deltaTime();
  transform().Rotate(engine::Vec3::Up(), -60.0f * t, engine::Space::Self);
  transform().Rotate(engine::Vec3::Right(), -30.0f * t, engine::Space::Self);
  transform().Rotate(engine::Vec3::Forward(), -12.0f * t, engine::Space::Self);
}

ENGINE_REGISTER_COMPONENT(RotateFlareHolder, nullptr);

}  // namespace game
