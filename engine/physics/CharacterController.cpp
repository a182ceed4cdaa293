/*
 * Connects the scripted capsule character to the physics world. Move hands the motion to
 * PhysicsWorldImpl::MoveCharacter, stores the contact flags it returns, then tells the object's
 * behaviours what was hit. Those flags carry over between moves, because the next move reads
 * isGrounded() to decide whether it may step up.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

CharacterController::~CharacterController() = default;

float CharacterController::effectiveHeight() const { return std::max(height, 2 * radius); }

Vec3 CharacterController::worldCenter() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * Scale(center, t.lossyScale());
}

ShapeDesc CharacterController::shapeDesc() const {
  ShapeDesc d;
  d.shape = ColliderShape::Character;
  d.center = center;
  d.radius = radius;
  d.height = height;
  // A character has no box, so `size` carries the skin width; a changed skin then makes
  // ShapeDesc::operator== report a difference.
  d.size = {skinWidth, 0, 0};
  return d;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
  if (!isActiveAndEnabled()) return CollisionNone;
  std::vector<ControllerHit> hits;
  flags_ = PhysicsSystem::Of(world()).impl().MoveCharacter(*this, motion, hits);
  if (hits.empty()) return flags_;
  // The behaviours are listed once, after the move. A handler may switch off or destroy one of
  // them, so each is held by Ref and tested again before its call.
  std::vector<Ref<Behaviour>> targets;
  for (Behaviour* b : gameObject().GetComponents<Behaviour>())
    if (b->isActiveAndEnabled()) targets.emplace_back(b);
  Ref<CharacterController> self(this);
  for (const ControllerHit& hit : hits)
    for (auto& t : targets) {
      Behaviour* b = t.Get();
      if (b && self && b->isActiveAndEnabled()) b->OnControllerColliderHit(hit);
    }
  return flags_;
}

// Clears the flags so that ground touched before a switch-off can't earn a step up in the first
// move afterwards.
void CharacterController::OnBecameActive() {
  flags_ = CollisionNone;
  velocity_ = {};
  Collider::OnBecameActive();
}

void CharacterController::OnBecameInactive() {
  flags_ = CollisionNone;
  velocity_ = {};
  Collider::OnBecameInactive();
}

ENGINE_REGISTER_COMPONENT(CharacterController, [](Fields<CharacterController>& f) {
  f.Add("center", &CharacterController::center);
  f.Add("height", &CharacterController::height);
  f.Add("radius", &CharacterController::radius);
  f.Add("stepOffset", &CharacterController::stepOffset);
  f.Add("slopeLimit", &CharacterController::slopeLimit);
  f.Add("skinWidth", &CharacterController::skinWidth);
  f.Add("minMoveDistance", &CharacterController::minMoveDistance);
});

}  // namespace engine
