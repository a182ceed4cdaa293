#pragma once
// The GL side of skinned meshes (see SkinPose.h): their per-vertex bone and
// material attributes (locations 10..12), the per-draw uniforms of a pose, and
// the depth-only program that draws them into shadow maps. Internal to
// engine/render; needs a current GL context.

#include <cstdint>
#include <string>

#include "engine/render/MeshData.h"
#include "engine/render/SkinPose.h"

namespace engine {

class SceneTextures;

// A pose's uniforms, packed once a frame for its draws.
struct SkinDraw {
  int bones = 0, materials = 0;
  float bone[SkinPose::kMaxBones][16];
  float color[SkinPose::kMaxMaterials][4];
  float emission[SkinPose::kMaxMaterials][4];
  float params[SkinPose::kMaxMaterials][4];  // texture scale xy, texture layer, specular
  bool textured = false, shiny = false;
};

// Packs `pose` (texture names become layers of `textures`).
void PackSkin(const SkinPose& pose, SceneTextures& textures, SkinDraw& out);
// Gives the bound program `program` the pose's bones and materials.
void ApplySkin(unsigned program, const SkinDraw& draw);
// Puts `mesh`'s skin attributes into a new buffer bound to the current vertex
// array; returns the buffer (0 for a mesh without skin).
unsigned UploadSkinAttributes(const MeshData& mesh);

// Depth only, for shadow maps: one skinned mesh at a time.
class SkinnedShadowProgram {
 public:
  SkinnedShadowProgram() = default;
  ~SkinnedShadowProgram();
  SkinnedShadowProgram(const SkinnedShadowProgram&) = delete;
  SkinnedShadowProgram& operator=(const SkinnedShadowProgram&) = delete;

  bool Init(std::string& error);
  // Binds the program with a view and the pose's bones.
  void Use(const float* viewProj, const SkinPose& pose) const;
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
  int viewProj_ = -1, bones_ = -1;
};

}  // namespace engine
