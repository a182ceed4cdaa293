/*
 * Extracts six inward-facing planes from a view-projection matrix and tests boxes and spheres
 * against them. A shape is rejected only when it lies wholly outside one plane, so one near a
 * corner may pass though it is out of view.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Mat4& vp) {
  // Rows of the column-major matrix.
  auto row = [&](int r) { return Vec4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
  Frustum f;
  // Clip space keeps -w <= x <= w, so w + x >= 0 and w - x >= 0 each give a plane; y and z follow
  // likewise.
  f.planes[0] = add(r3, r0, 1);
  f.planes[1] = add(r3, r0, -1);
  f.planes[2] = add(r3, r1, 1);
  f.planes[3] = add(r3, r1, -1);
  f.planes[4] = add(r3, r2, 1);
  f.planes[5] = add(r3, r2, -1);
  // Unit normals turn the plane value into a distance, which IntersectsSphere compares with the
  // radius.
  for (Vec4& p : f.planes) {
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (len > 1e-12f) p = {p.x / len, p.y / len, p.z / len, p.w / len};
  }
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const Vec4& p : planes) {
    // The box's reach along the normal: extents (1, 1, 1) and normal (0.6, 0, 0.8) give 1.4.
    float r = b.extents.x * std::fabs(p.x) + b.extents.y * std::fabs(p.y) + b.extents.z * std::fabs(p.z);
    float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    if (d + r < 0) return false;
  }
  return true;
}

bool Frustum::IntersectsSphere(Vec3 c, float radius) const {
  for (const Vec4& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  return true;
}

}  // namespace engine
