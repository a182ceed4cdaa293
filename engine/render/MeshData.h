#pragma once
// Triangle meshes on the CPU: positions, normals, texture coordinates and
// indices. The built-in primitives ("box", "sphere", ...) are made here, and
// code can build its own meshes (characters from primitives, props) and hand
// them to a MeshRenderer.
//
// Winding: a triangle (a, b, c) faces the side that Cross(b - a, c - a) points
// to, i.e. triangles are clockwise seen from the front in the engine's
// left-handed frame. Every generator here keeps to it.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

// A skinned vertex: up to four bones (indices into the bone list of the
// SkinPose it is drawn with) and their weights, summing to 1, and the index of
// its material in the pose's materials.
struct SkinVertex {
  std::array<uint8_t, 4> bones{};
  std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};
  uint8_t material = 0;
};

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   // one per position
  std::vector<Vec2> uvs;       // one per position (may be empty: all zero)
  std::vector<uint32_t> indices;  // three per triangle
  // Texture coordinates come from the object-scaled position projected on the
  // face's main axis, so a scaled box (a wall, a floor) tiles its texture per
  // world unit instead of stretching it. Set for the box, plane and quad.
  bool boxProjectedUVs = false;
  // One per position for a mesh the GPU skins (see SkinPose.h); empty otherwise.
  std::vector<SkinVertex> skin;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  bool empty() const { return positions.empty() || indices.empty(); }

  // Local bounding box (zero-sized at the origin when empty).
  Bounds ComputeBounds() const;
  // Smooth normals from the triangles (area-weighted).
  void RecalculateNormals();
  // Appends another mesh placed by `transform` (normals rotated with it).
  void Append(const MeshData& other, const Mat4& transform = Mat4::Identity());
  // True when indices are in range and the per-vertex arrays match.
  bool IsValid() const;

  // ---- generators (unit sizes as in most scripted engines) ----
  // Box of `size`, centred.
  static MeshData Box(Vec3 size = Vec3::One());
  // UV sphere of `radius`.
  static MeshData Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
  // Cylinder along y: `height` tall, capped.
  static MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
  // Capsule along y: total `height` including both hemispheres.
  static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 6);
  // Plane in x-z facing up, `size` wide and deep, split into `divisions` squares per side.
  static MeshData Plane(float size = 10.0f, int divisions = 10);
  // Quad in x-y facing -z (towards a camera that looks along +z), 1 x 1.
  static MeshData Quad(float size = 1.0f);
};

// The shared built-in mesh for a primitive name ("box", "sphere", "cylinder",
// "capsule", "plane", "quad"; case-insensitive). Null for an unknown name.
std::shared_ptr<const MeshData> PrimitiveMesh(std::string_view name);
// The names PrimitiveMesh knows.
const std::vector<std::string_view>& PrimitiveMeshNames();

}  // namespace engine
