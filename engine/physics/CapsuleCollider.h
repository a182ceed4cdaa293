#pragma once
// A capsule around `center`: `height` end to end (caps included; never less
// than the diameter), `radius`, along the object's x (0), y (1) or z (2) axis.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeDesc shapeDesc() const override;
};

}  // namespace engine
