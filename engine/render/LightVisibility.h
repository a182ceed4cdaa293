#pragma once
// Which of the frame's lights can reach which things. A lamp's range goes
// through walls, its light must not: for a light and a thing in its range,
// rays go from the light to points spread over the sides of the thing's box
// that face it (towards the moon for a directional light), tested against the
// still solid boxes of the world (walls, floors, ceilings, the roof, a closed
// door, a wardrobe). A side none of whose points the light sees gets nothing
// from it. Answers are kept until the light, the thing or one of those boxes
// moves (a blocking box that moves, comes or goes drops only the answers whose
// rays pass where it stands or stood), and a frame works out only so many new
// ones (the rest take the last answer, or every side facing the light, until
// their turn), so a door opening costs no hitch. Internal to engine/render, no GL.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

class Light;
class MeshRenderer;
class RenderSystem;
struct LightPack;

class LightVisibility {
 public:
  // A box that stood still this many frames blocks light (one that moves stops blocking).
  static constexpr long kStillFrames = 30;
  static constexpr float kSpacing = 0.4f;    // metres between the points tried on a side
  static constexpr int kMaxPointsAlong = 24;  // along each edge of a side, at most
  static constexpr float kSunDistance = 60.0f;  // how far rays go towards a directional light
  static constexpr long kTestBudget = 8000;     // ray-box tests a frame
  // A thing that moved in the last kStillFrames (a figure, the hands, what
  // they hold) tries one point of each side facing the light (the nearest to
  // a lamp, the middle towards the moon), and every point once it stands still.
  static constexpr int kMovingPointsAlong = 1;

  // A frame: StartFrame, then Note for every active mesh renderer with a mesh
  // (`box`: its mesh is the box primitive; `b`: its world bounds), then
  // FinishFrame. Reaching may be asked in between: it sees the blocking boxes
  // as they were at the last FinishFrame.
  void StartFrame(long frame);
  void Note(const MeshRenderer& r, bool box, const Bounds& b);
  void FinishFrame();
  // All three for the system's mesh renderers.
  void BeginFrame(RenderSystem& system, long frame);

  // Of `mask` (bit i: the pack's light i), the lights that reach a side of
  // `b` (the world bounds of `r`). With `sidesSeen` (a box square to the axes,
  // whose sides are its bounds' sides) only sides the camera at `cameraPos`
  // is in front of count. A light inside the bounds always reaches them.
  // `piece`: which piece of `r` `b` bounds when it is drawn in pieces (each
  // has its own answers).
  uint32_t Reaching(const LightPack& pack, const MeshRenderer& r, const Bounds& b, bool sidesSeen, Vec3 cameraPos,
                    uint32_t mask, int piece = -1);

  // The sides of `b` (bit 2a: +a, bit 2a+1: -a) a light at `light` (a
  // direction towards it when `directional`) sees, blocked by the frame's
  // blocking boxes other than `self`. Counts its tests into the frame's.
  // `pointsAlong` caps the points tried along an edge of a side; `among`
  // limits the blockers tried to these (indices into the frame's; all when null).
  uint8_t SidesLit(const Bounds& b, Vec3 light, bool directional, float range, const MeshRenderer* self,
                   int pointsAlong = kMaxPointsAlong, const std::vector<int>* among = nullptr);

  // How many blocking boxes there are (for tests).
  size_t blockers() const { return blockers_.size(); }

 private:
  struct Blocker {
    const MeshRenderer* renderer;
    Mat4 toLocal;  // world to the mesh's space
    Vec3 lo, hi;   // its world bounds
    bool square;   // square to the axes: it is its bounds
  };
  struct Candidate {
    const MeshRenderer* renderer = nullptr;
    unsigned version = 0;  // of its transform
    Mat4 matrix;
    long stillSince = 0;
    long seen = 0;
    bool blocking = false;
    Bounds bounds;  // where it blocks
  };
  struct LightSides {
    const Light* light;
    Vec3 at;  // its place (direction for a directional light) when worked out
    float range;
    uint8_t sides;
    bool coarse;  // worked out while the thing moved
    Vec3 lo, hi;  // the space its rays went through
  };
  struct Entry {
    Bounds bounds;  // of the thing when worked out
    long used = 0;
    long moved = -kStillFrames;  // the last frame its bounds changed
    std::vector<LightSides> lights;
  };

  bool Blocked(Vec3 from, Vec3 to, const std::vector<int>& near, int& last);
  void RebuildBlockers();
  void ForgetAnswersThrough(const std::vector<Bounds>& changed);
  // The space rays from a light to `b` go through.
  static void RaySpace(const Bounds& b, Vec3 light, bool directional, Vec3& lo, Vec3& hi);

  std::unordered_map<const MeshRenderer*, Candidate> candidates_;
  struct Thing {
    const MeshRenderer* renderer;
    int piece;
    bool operator==(const Thing& o) const { return renderer == o.renderer && piece == o.piece; }
  };
  struct ThingHash {
    size_t operator()(const Thing& t) const {
      return std::hash<const void*>()(t.renderer) ^ (static_cast<size_t>(t.piece + 1) * 0x9e3779b97f4a7c15ull);
    }
  };
  std::unordered_map<Thing, Entry, ThingHash> entries_;
  struct NearLight {
    Vec3 at;
    float range;
    std::vector<int> blockers;  // those in its range
  };
  std::unordered_map<const Light*, NearLight> nearLights_;  // point and spot lights' blockers
  const std::vector<int>& BlockersNear(const Light* light, Vec3 at, float range);
  std::vector<Blocker> blockers_;
  std::vector<int> near_;
  std::vector<Bounds> changed_;
  bool unfinished_ = false;  // the last SidesLit ran out of the frame's tests
  long frame_ = 0;
  long tests_ = 0;
  Bounds boxLocal_{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
};

}  // namespace engine
