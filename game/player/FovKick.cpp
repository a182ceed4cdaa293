/*
 * Eases the camera's field of view towards target_; the other methods only move that target, and
 * Update alone writes to the camera.
 */
#include "game/player/FovKick.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace game {

void FovKick::Setup(engine::Camera* camera) {
  camera_ = camera;
  original_ = camera ? camera->fieldOfView : 60.0f;
  target_ = original_;
  kicked_ = false;
}

void FovKick::SetBase(float fov) {
  // Shifting by the difference preserves a kick: from 60 with a target of 63, a new base of 70
  // gives 73.
  target_ += fov - original_;
  original_ = fov;
}

void FovKick::Update(float deltaTime) {
  engine::Camera* camera = camera_.Get();
  if (!camera || camera->fieldOfView == target_) return;
  // The floor keeps a zero duration from dividing by zero.
  const float time = std::max(kicked_ ? TimeToIncrease : TimeToDecrease, 1e-4f);
  camera->fieldOfView = engine::MoveTowardsF(camera->fieldOfView, target_, FOVIncrease * deltaTime / time);
}

void FovKick::Reflect(engine::Fields<FovKick>& f) {
  f.Add("FOVIncrease", &FovKick::FOVIncrease);
  f.Add("TimeToIncrease", &FovKick::TimeToIncrease);
  f.Add("TimeToDecrease", &FovKick::TimeToDecrease);
}

}  // namespace game
