#pragma once
// Batching and instancing of the frame's mesh renderers: gathers those in the
// view (culling the rest), splits opaque from see-through, orders them (opaque
// grouped by mesh and lights, near to far; see-through far to near), uploads
// their per-instance data in one buffer and draws each run of one mesh with
// the same lights as one instanced call. Internal to engine/render; needs a
// current GL context.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BoxPieces.h"
#include "engine/render/LightVisibility.h"
#include "engine/render/SkinnedDraw.h"

namespace engine {

class Frustum;
class GpuMeshCache;
class MeshRenderer;
struct MeshData;
class RenderSystem;
class ScenePrograms;
struct SceneVariant;
class SceneTextures;
struct FrameValues;
struct GpuMesh;
struct LightPack;
struct RenderStats;

// Per-instance data, as laid out in the instance buffer (attributes 3..9, 13..15).
struct Instance {
  float model[16];
  float color[4];
  float emission[4];
  float params[4];  // texture scale xy, texture layer, specular
  float lightScale[4];  // of each light its draw runs, in the draw's order
  float glow[4];           // linear colour of the lights it does not run (rgb)
  float glowDirection[4];  // and their direction (see ObjectLights)
};
static_assert(sizeof(Instance) == 40 * sizeof(float));

struct DrawItem {
  GpuMesh* mesh;
  uint32_t variant;  // bit i: the frame's light i reaches it; kSpecularBit: it shines; kTexturedBit
  float depth;       // distance from the camera to its far side (see Gather)
  Instance instance;
  int skin = -1;     // a skinned item's pose in SceneBatcher's list for the frame
};

class SceneBatcher {
 public:
  SceneBatcher();
  ~SceneBatcher();
  SceneBatcher(const SceneBatcher&) = delete;
  SceneBatcher& operator=(const SceneBatcher&) = delete;

  // This frame's visible items, in drawing order.
  void Gather(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos, const LightPack& lights,
              GpuMeshCache& meshes, SceneTextures& textures, long frame, RenderStats& stats);
  void DrawOpaque(ScenePrograms& programs, const LightPack& lights, const FrameValues& fv, RenderStats& stats);
  void DrawTransparent(ScenePrograms& programs, const LightPack& lights, const FrameValues& fv, RenderStats& stats);

  // Compiles the variants no held program covers, each with one draw that
  // shows nothing, at the scene pass's state (after Gather, before the
  // drawing): how many were compiled.
  int Prepare(ScenePrograms& programs, const std::vector<SceneVariant>& variants, long frame);

  // The frame's lights (bit i: the pack's light i) some gathered item runs.
  uint32_t LightsRun() const;

  const std::vector<DrawItem>& opaque() const { return opaque_; }
  const std::vector<DrawItem>& transparent() const { return transparent_; }

 private:
  void Add(const MeshRenderer& r, GpuMesh& mesh, const Bounds& b, bool squareBox, int piece, const LightPack& lights,
           Vec3 cameraPos, SceneTextures& textures);
  uint32_t AddSkin(const SkinPose& pose, SceneTextures& textures, DrawItem& item);
  void SortOpaque();
  void SortTransparent();
  void UploadInstances(const std::vector<DrawItem>& items);
  void BindInstances(const GpuMesh& mesh, size_t start);
  void DrawItems(const std::vector<DrawItem>& items, ScenePrograms& programs, const LightPack& lights,
                 const FrameValues& fv, RenderStats& stats);

  struct Shown {
    const MeshRenderer* renderer;
    const MeshData* data;
    const Bounds* bounds;
  };
  std::vector<Shown> shown_;    // the frame's active renderers with a mesh
  LightVisibility visibility_;  // which lights reach which things, past the walls
  BoxPieces pieces_;            // floors, ceilings and long walls cut at the walls across them
  std::vector<DrawItem> opaque_, transparent_, sorted_;
  std::vector<SkinDraw> skins_;  // the frame's poses of skinned items
  std::vector<Instance> upload_;
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
};

}  // namespace engine
