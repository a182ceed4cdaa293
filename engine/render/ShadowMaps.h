#pragma once
// Shadow maps for up to three lights a frame (two at low quality, where every
// shadow is drawn hard and the maps have half the resolution), in one depth atlas of a
// region a light side by side (each six faces of a cube, 3 x 2): the moonlight (a directional
// light) gets a square map fitted around the camera, a spot light one
// perspective view along its cone, a point light all six faces. The lights
// are those of the frame marked `shadows` (soft or hard), by importance:
// directional first, then the brightest and widest near the camera. A map is
// drawn again only when its light, its placement or a mesh renderer that casts
// into it changed, so a still house costs nothing after the first frame. What
// stands still is kept in a second atlas, so a walking figure redraws only
// itself over a copy of the still part (and only in the faces it is seen in).
// Internal to engine/render; needs a current GL context.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/SkinnedDraw.h"

namespace engine {

class Frustum;
class GpuMeshCache;
class Light;
class MeshRenderer;
class RenderSystem;
struct Instance;
struct LightPack;
struct RenderStats;

class ShadowMaps {
 public:
  static constexpr int kBudget = 4;    // the most slots an atlas could have
  static constexpr int kHighMaps = 3;  // the lights given one each frame at high quality
  static constexpr int kLowMaps = 2;   // and at low

  ShadowMaps();
  ~ShadowMaps();
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;

  bool Init(std::string& error);
  // Gives shadow maps to the pack's most important shadow-casting lights (none
  // with quality off) among `eligible` (bit i: the pack's light i; the
  // renderer passes those that reached something drawn, so a lamp behind a
  // wall takes no map), draws the stale ones and fills the pack's shadow fields.
  void Update(RenderSystem& system, LightPack& pack, Vec3 cameraPos, ShadowQuality quality, GpuMeshCache& meshes,
              long frame, RenderStats& stats, uint32_t eligible = ~0u);
  // The shadow modes Update would most likely give the pack's lights seen from
  // `cameraPos` (without the preference for lights that had a map), for
  // knowing a scene's shader variants ahead.
  static void Predict(LightPack& pack, Vec3 cameraPos, ShadowQuality quality, uint32_t eligible = ~0u);
  // Binds the atlas to a texture unit for the scene pass.
  void Bind(int unit) const;

 private:
  struct Slot {
    const Light* light = nullptr;
    uint64_t still[6] = {};   // per view: the still casters drawn into the cache
    uint64_t moving[6] = {};  // per view: the moving casters drawn over it
  };
  struct Motion {
    uint64_t hash = 0;  // of its matrix and mesh
    long lastMoved = 0;
    long seen = 0;
  };
  static constexpr long kStillFrames = 30;  // a caster unmoved this long goes into the cache
  struct View {
    Mat4 viewProj;
    int x, y, size;  // tile in the atlas, pixels
  };

  static float Importance(const LightPack& pack, int i, Vec3 cameraPos);
  bool MakeAtlas(int faceSize);
  void ChooseLights(const LightPack& pack, Vec3 cameraPos, uint32_t eligible, int chosen[kBudget]);
  void Place(int slot, int packIndex, LightPack& pack, Vec3 cameraPos, std::vector<View>& views);
  void Casters(RenderSystem& system, const LightPack& pack, int packIndex, Vec3 cameraPos,
               std::vector<const MeshRenderer*>& out) const;
  uint64_t LightKey(const LightPack& pack, int packIndex, Vec3 cameraPos) const;
  void TrackMotion(RenderSystem& system, long frame);
  bool SortView(const View& view, uint64_t viewKey, long frame);
  void BeginDrawing();
  void CopyView(const View& view);
  void DrawView(const View& view, unsigned fbo, const std::vector<const MeshRenderer*>& casters, GpuMeshCache& meshes,
                long frame, RenderStats& stats, bool clear = true);
  Vec3 DirectionalCentre(Vec3 cameraPos) const;

  Slot slots_[kBudget];
  int faceSize_ = 0;
  int slotCount_ = 0;    // the atlas's regions: the maps its quality gives a frame
  bool broken_ = false;  // the GL could not make the atlas: no shadows
  int atlasWidth_ = 0, atlasHeight_ = 0;
  unsigned atlas_ = 0, fbo_ = 0, program_ = 0, instanceBuffer_ = 0;
  unsigned stillAtlas_ = 0, stillFbo_ = 0;
  bool cacheStill_ = false;  // the GL can copy between textures
  int viewProjLoc_ = -1;
  size_t instanceCapacity_ = 0;
  std::unordered_map<const MeshRenderer*, Motion> motion_;
  std::vector<const MeshRenderer*> casters_, still_, moving_;
  uint64_t staticKey_ = 0, movingKey_ = 0;
  std::vector<Instance> upload_;
  std::vector<std::pair<struct GpuMesh*, const MeshRenderer*>> items_;
  SkinnedShadowProgram skinned_;  // for casters with a skinned mesh
};

}  // namespace engine
