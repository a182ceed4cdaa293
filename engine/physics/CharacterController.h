#pragma once
// An upright capsule moved by Move(motion): it slides along walls and floors,
// climbs steps up to `stepOffset` and slopes up to `slopeLimit` degrees, and
// keeps `skinWidth` away from what it touches. The capsule is `height` end to
// end (never less than its diameter) around `center`, in the object's frame
// (the object's rotation turns the centre offset; the capsule stays upright).
//
// The controller is the object's position: Move writes the transform, and a
// script may set the transform directly (a teleport) at any time. While
// switched off it collides with nothing and is not in the world.
//
// Every collider touched during a move is reported to the object's behaviours
// through OnControllerColliderHit, after the move.

#include <vector>

#include "engine/core/Events.h"
#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : unsigned {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

class CharacterController : public Collider {
 public:
  float height = 2.0f;
  float radius = 0.5f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees
  float skinWidth = 0.08f;
  float minMoveDistance = 0.0f;  // shorter moves are skipped

  ~CharacterController() override;

  // Moves by `motion` (metres) and returns what was touched on the way.
  CollisionFlags Move(Vec3 motion);

  bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  // Displacement of the last move divided by the time step it ran in.
  Vec3 velocity() const { return velocity_; }
  // Height the capsule really has (at least its diameter).
  float effectiveHeight() const;
  // World position of the capsule's centre.
  Vec3 worldCenter() const;

  ShapeDesc shapeDesc() const override;
  bool ContributesToNavigation() const override { return false; }
  void AppendTriangles(TriangleSoup&) const override {}

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;

 private:
  friend class PhysicsSystem;
  friend struct PhysicsWorldImpl;
  CollisionFlags flags_ = CollisionNone;
  Vec3 velocity_{};
};

}  // namespace engine
