#pragma once
// A triangle mesh in the object's frame, for static geometry only: a mesh
// collider under a Rigidbody is left out of the world (with a warning).
// Give it triangles with SetMesh (vertices, three indices per triangle);
// content may set `vertices` and `indices` directly. Code that edits the lists
// in place afterwards calls MarkMeshChanged() so the shape is rebuilt.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  void SetMesh(std::vector<Vec3> verts, std::vector<uint32_t> idx);
  void MarkMeshChanged() { ++editRevision_; }
  ShapeDesc shapeDesc() const override;

 private:
  // Indices checked against the vertices; rebuilt when the lists change.
  const std::vector<uint32_t>& CheckedIndices() const;
  struct Key {
    const void* vertexData = nullptr;
    size_t vertexCount = 0;
    const void* indexData = nullptr;
    size_t indexCount = 0;
    unsigned edit = 0;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const { return {vertices.data(), vertices.size(), indices.data(), indices.size(), editRevision_}; }
  unsigned editRevision_ = 0;
  mutable std::vector<uint32_t> checked_;
  mutable Key checkedKey_{};
  mutable bool checkedOnce_ = false;
  mutable unsigned revision_ = 0;
};

}  // namespace engine
