#pragma once
// Base of the collider components. A collider gives its object a shape in the
// physics world: static when neither the object nor a parent carries a
// Rigidbody, part of that body otherwise. A trigger collider catches overlaps
// (OnTriggerEnter / OnTriggerExit) instead of blocking.
//
// Fields may be changed at run time; the physics system notices the change at
// its next step or query. Switching a collider off (SetEnabled(false)) or
// deactivating its object takes it out of the world.
//
// Navigation: enabled, non-trigger colliders without a Rigidbody on their
// object or a parent are static geometry for the navigation bake, unless the
// object or a parent carries a component registered as "NavMeshIgnore".

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;
struct PhysicsWorldImpl;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Character };

// Everything the physics world needs to build a collider's shape, in the
// object's local space (before the object's scale).
struct ShapeDesc {
  ColliderShape shape = ColliderShape::Box;
  Vec3 center{};
  Vec3 size{1, 1, 1};  // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule, caps included
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vec3>* vertices = nullptr;  // mesh
  const std::vector<uint32_t>* indices = nullptr;
  unsigned meshRevision = 0;
  bool operator==(const ShapeDesc& o) const {
    return shape == o.shape && center == o.center && size == o.size && radius == o.radius &&
           height == o.height && direction == o.direction && vertices == o.vertices &&
           meshRevision == o.meshRevision;
  }
};

class Collider : public Component, public StaticGeometrySource {
 public:
  bool isTrigger = false;
  Vec3 center{};

  ~Collider() override;

  virtual ShapeDesc shapeDesc() const = 0;

  // The body this collider belongs to (on its object or a parent), or null.
  Rigidbody* attachedRigidbody() const;
  // World-space bounding box of the shape.
  Bounds bounds() const;

  bool ContributesToNavigation() const override;
  void AppendTriangles(TriangleSoup& soup) const override;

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
