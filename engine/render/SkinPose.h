#pragma once
// What a skinned mesh is drawn with: the bones' current transforms and the
// materials its vertices name (MeshData::skin). The GPU moves every vertex by
// its weighted bones, so the mesh itself is uploaded once; whoever animates it
// (engine/anim/SculptedBody) updates the bones each frame and bumps `version`.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

struct SkinPose {
  static constexpr int kMaxBones = 32;
  static constexpr int kMaxMaterials = 16;

  // Per bone, in the mesh's own space: its transform now times the inverse of
  // its transform at rest (identity leaves the vertex where the mesh has it).
  std::vector<Mat4> bones;
  std::vector<Material> materials;
  Bounds bounds;         // around the posed mesh, in the mesh's own space
  unsigned version = 0;  // changes whenever the bones or bounds do
};

}  // namespace engine
