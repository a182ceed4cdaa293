#pragma once
// A moving body. Dynamic bodies are moved by the simulation (gravity, forces,
// contacts) and write their pose to the transform after every fixed step.
// Kinematic bodies follow their transform and push dynamic bodies out of the
// way. The body's shape is made of the non-trigger colliders on its object and
// on child objects (down to a child that carries its own Rigidbody); trigger
// colliders among them move with the body.
//
// Fields may be changed at run time (isKinematic included); the change takes
// effect at the next fixed step or force call.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsSystem;
struct PhysicsWorldImpl;

enum class ForceMode {
  Force,           // mass * distance / time^2, spread over the fixed step
  Impulse,         // mass * distance / time, at once
  Acceleration,    // like Force, mass ignored
  VelocityChange,  // like Impulse, mass ignored
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  ~Rigidbody() override;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A force at a world point (turns the body as well).
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 w);
  void SetKinematic(bool kinematic) { isKinematic = kinematic; }

  bool IsSleeping() const;
  void WakeUp();
  // Centre of mass in world space.
  Vec3 worldCenterOfMass() const;

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;

 private:
  friend class PhysicsSystem;
  friend struct PhysicsWorldImpl;
  void* physicsState_ = nullptr;  // owned by the physics system
};

}  // namespace engine
