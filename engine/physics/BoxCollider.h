#pragma once
// A box of `size` around `center`, in the object's frame; scaled by the
// object's lossy scale.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  ShapeDesc shapeDesc() const override;
};

}  // namespace engine
