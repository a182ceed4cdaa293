/*
 * Appends boxes and meshes to one shared vertex and index list, transforming each point by the
 * given matrix.
 */
#include "engine/core/Geometry.h"

namespace engine {

void TriangleSoup::AddBox(const Mat4& m, Vec3 c, Vec3 s) {
  // Taken before any vertex is added: with 8 already stored, local index 2 becomes 10.
  auto base = static_cast<uint32_t>(vertices.size());
  Vec3 h = s * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the x, y and z side: i = 5 is +x, -y, +z.
    Vec3 p{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
    vertices.push_back(m.MultiplyPoint(p));
  }
  // Faces wound so that their normals point outwards in the engine's frame.
  static const uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                        {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (auto& f : faces)
    for (uint32_t k : f) indices.push_back(base + k);
}

void TriangleSoup::AddTriangles(const Mat4& m, const std::vector<Vec3>& verts, const std::vector<uint32_t>& idx) {
  auto base = static_cast<uint32_t>(vertices.size());
  for (const Vec3& v : verts) vertices.push_back(m.MultiplyPoint(v));
  for (uint32_t i : idx) indices.push_back(base + i);
}

}  // namespace engine
