#pragma once
// The physics of one world, on Bullet: keeps the simulation in step with the
// objects' colliders, bodies and character controllers, runs the fixed step
// (gravity -9.81 by default, settable per scene with PhysicsSettings), writes
// dynamic bodies back to their transforms, and raises trigger and collision
// events on the behaviours of both objects involved.
//
// Transforms are the source of truth for everything but dynamic bodies: a
// moved static collider or kinematic body is picked up (Transform::version())
// before the next step, and before the first query of each frame or fixed
// step. Physics::SyncTransforms forces it at any time.

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;
struct PhysicsWorldImpl;

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  static PhysicsSystem& Of(World& world) { return world.GetSystem<PhysicsSystem>(); }

  void FixedStep(float dt) override;
  void SceneUnloading() override;

  Vec3 gravity() const;
  void SetGravity(Vec3 g);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void ResetSettings();  // default gravity, every layer pair colliding

  void SyncTransforms();

  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, unsigned mask, QueryTriggers triggers);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit, float maxDistance, unsigned mask,
                  QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned mask, QueryTriggers triggers);

  // Counts for tests and tools.
  int collisionObjectCount() const;

  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
