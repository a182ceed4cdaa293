#pragma once
// The six planes of a view volume, from a view-projection matrix, for
// skipping objects and lights that cannot be seen.

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

struct Frustum {
  Vec4 planes[6];  // inside where dot(n, p) + d >= 0

  static Frustum FromMatrix(const Mat4& viewProjection);
  bool Intersects(const Bounds& box) const;
  bool IntersectsSphere(Vec3 center, float radius) const;
};

}  // namespace engine
