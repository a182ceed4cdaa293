#pragma once
// Queries over a world's physics: rays, sphere sweeps and overlaps. Casts use
// the layer mask given (by default every layer but "Ignore Raycast") and skip
// trigger colliders unless asked to include them. A cast that starts inside a
// collider does not report that collider.

#include <limits>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class World;
class GameObject;
class Transform;
class Collider;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;     // the collider's attached body, or null
  GameObject* gameObject = nullptr;   // the collider's object
  Transform* transform = nullptr;     // the collider's transform
  Vec3 point{};
  Vec3 normal{};
  float distance = 0.0f;
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class Physics {
 public:
  static bool Raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = kInfiniteDistance, unsigned layerMask = Layers::kDefaultCastMask,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                      unsigned layerMask = Layers::kDefaultCastMask, QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(World& world, const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                      unsigned layerMask = Layers::kDefaultCastMask, QueryTriggers triggers = QueryTriggers::Ignore) {
    return Raycast(world, ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  // True when something lies between `from` and `to`.
  static bool Linecast(World& world, Vec3 from, Vec3 to, RaycastHit& hit,
                       unsigned layerMask = Layers::kDefaultCastMask, QueryTriggers triggers = QueryTriggers::Ignore);
  // A sphere of `radius` swept from `origin` along `direction`; `point` is where it touched.
  static bool SphereCast(World& world, Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance = kInfiniteDistance, unsigned layerMask = Layers::kDefaultCastMask,
                         QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders touching the sphere (each once).
  static std::vector<Collider*> OverlapSphere(World& world, Vec3 center, float radius,
                                              unsigned layerMask = Layers::kDefaultCastMask,
                                              QueryTriggers triggers = QueryTriggers::Ignore);

  static Vec3 gravity(World& world);
  static void SetGravity(World& world, Vec3 g);
  static void IgnoreLayerCollision(World& world, int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(World& world, int layerA, int layerB);
  // Brings the physics world up to date with every transform now (casts do
  // this once per frame by themselves).
  static void SyncTransforms(World& world);
};

}  // namespace engine
