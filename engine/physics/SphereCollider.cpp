/*
 * Builds the sphere's shape description afresh from the current fields on each call, and registers
 * those fields by name for reflection.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflection.h"

namespace engine {

ShapeDesc SphereCollider::shapeDesc() const {
  ShapeDesc d;
  d.shape = ColliderShape::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

ENGINE_REGISTER_COMPONENT(SphereCollider, [](Fields<SphereCollider>& f) {
  f.Add("isTrigger", &SphereCollider::isTrigger);
  f.Add("center", &SphereCollider::center);
  f.Add("radius", &SphereCollider::radius);
});

}  // namespace engine
