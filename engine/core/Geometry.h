#pragma once
// Shapes shared between subsystems: rays, boxes, and a triangle soup that
// static geometry contributes to the navigation bake.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  // half size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const {
    Vec3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
};

struct TriangleSoup {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  // An oriented box: local centre and size, placed by `localToWorld`.
  void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size);
  void AddTriangles(const Mat4& localToWorld, const std::vector<Vec3>& verts, const std::vector<uint32_t>& idx);
  size_t triangleCount() const { return indices.size() / 3; }
};

// Implemented by components whose shape is part of the static world (static
// colliders, static meshes). The navigation bake collects them.
class StaticGeometrySource {
 public:
  virtual ~StaticGeometrySource() = default;
  // False for moving things, triggers and objects that opted out.
  virtual bool ContributesToNavigation() const = 0;
  virtual void AppendTriangles(TriangleSoup& soup) const = 0;
};

}  // namespace engine
