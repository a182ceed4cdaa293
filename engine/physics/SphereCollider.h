#pragma once
// A sphere of `radius` around `center`; scaled by the largest axis of the
// object's lossy scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ShapeDesc shapeDesc() const override;
};

}  // namespace engine
