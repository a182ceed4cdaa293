/*
 * Keeps a triangle list and hands physics a checked copy of its indices. shapeDesc() asks
 * CheckedIndices(), which rebuilds that copy only when its key changes and then raises the
 * revision that marks the shape as new.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> verts, std::vector<uint32_t> idx) {
  vertices = std::move(verts);
  indices.assign(idx.begin(), idx.end());
  ++editRevision_;
}

const std::vector<uint32_t>& MeshCollider::CheckedIndices() const {
  Key key = CurrentKey();
  // The key holds addresses, counts and the edit number, not contents, so an in-place edit goes
  // unseen until MarkMeshChanged() is called.
  if (checkedOnce_ && key == checkedKey_) return checked_;
  checkedOnce_ = true;
  checkedKey_ = key;
  checked_.clear();
  size_t dropped = 0;
  // Only full triples are read: with 7 indices, t takes 0 and 3 and the last index is left out.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    bool ok = true;
    for (size_t k = 0; k < 3; ++k)
      ok = ok && indices[t + k] >= 0 && static_cast<size_t>(indices[t + k]) < vertices.size();
    if (!ok) {
      ++dropped;
      continue;
    }
    for (size_t k = 0; k < 3; ++k) checked_.push_back(static_cast<uint32_t>(indices[t + k]));
  }
  if (dropped > 0 || indices.size() % 3 != 0)
    Log::Warn("MeshCollider on \"" + name() + "\": " + std::to_string(dropped) +
              " triangle(s) with indices outside the vertex list (or a partial triangle) were left out.");
  ++revision_;
  return checked_;
}

ShapeDesc MeshCollider::shapeDesc() const {
  ShapeDesc d;
  d.shape = ColliderShape::Mesh;
  d.center = center;
  // Must run before revision_ is read below, since it may raise it.
  d.indices = &CheckedIndices();
  d.vertices = &vertices;
  d.meshRevision = revision_;
  return d;
}

ENGINE_REGISTER_COMPONENT(MeshCollider, [](Fields<MeshCollider>& f) {
  f.Add("isTrigger", &MeshCollider::isTrigger);
  f.Add("center", &MeshCollider::center);
  f.Add("vertices", &MeshCollider::vertices);
  f.Add("indices", &MeshCollider::indices);
});

}  // namespace engine
