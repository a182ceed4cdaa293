/*
 * Hands the box to physics as an unscaled center and size, and registers its fields, including the
 * inherited ones, for reflection.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"

namespace engine {

ShapeDesc BoxCollider::shapeDesc() const {
  ShapeDesc d;
  d.shape = ColliderShape::Box;
  d.center = center;
  d.size = size;
  return d;
}

ENGINE_REGISTER_COMPONENT(BoxCollider, [](Fields<BoxCollider>& f) {
  f.Add("isTrigger", &BoxCollider::isTrigger);
  f.Add("center", &BoxCollider::center);
  f.Add("size", &BoxCollider::size);
});

}  // namespace engine
