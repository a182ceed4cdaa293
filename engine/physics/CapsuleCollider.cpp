/*
 * Describes a capsule collider's shape for physics and registers its fields for reflection.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Reflection.h"

namespace engine {

ShapeDesc CapsuleCollider::shapeDesc() const {
  ShapeDesc d;
  d.shape = ColliderShape::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  // Values outside 0 to 2 become 1 in the description, so both -1 and 3 give 1; the field itself
  // is unchanged.
  d.direction = direction < 0 || direction > 2 ? 1 : direction;
  return d;
}

ENGINE_REGISTER_COMPONENT(CapsuleCollider, [](Fields<CapsuleCollider>& f) {
  f.Add("isTrigger", &CapsuleCollider::isTrigger);
  f.Add("center", &CapsuleCollider::center);
  f.Add("radius", &CapsuleCollider::radius);
  f.Add("height", &CapsuleCollider::height);
  f.Add("direction", &CapsuleCollider::direction);
});

}  // namespace engine
