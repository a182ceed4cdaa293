#pragma once
// Which of the frame's lights can reach which things. A lamp's range goes
// through walls, its light must not: for a light and a thing in its range,
// rays go from the light to points spread over the sides of the thing's box
// that face it (towards the moon for a directional light), tested against the
// still solid boxes of the world (walls, floors, ceilings, the roof, a closed
// door, a wardrobe). A side none of whose points the light sees gets nothing
// from it. Answers are kept until the light, the thing or one of those boxes
// moves, and a frame works out only so many new ones (the rest take the last
// answer, or every side facing the light, until their turn), so a door
// opening costs no hitch. Internal to engine/render, no GL.

#include <cstdint>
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
  static constexpr long kTestBudget = 150000;   // ray-box tests a frame

  // Takes note of the blocking boxes among the system's mesh renderers. Once a
  // frame, before Reaching.
  void BeginFrame(RenderSystem& system, long frame);

  // Of `mask` (bit i: the pack's light i), the lights that reach a side of
  // `b` (the world bounds of `r`). With `sidesSeen` (a box square to the axes,
  // whose sides are its bounds' sides) only sides the camera at `cameraPos`
  // is in front of count. A light inside the bounds always reaches them.
  uint32_t Reaching(const LightPack& pack, const MeshRenderer& r, const Bounds& b, bool sidesSeen, Vec3 cameraPos,
                    uint32_t mask);

  // The sides of `b` (bit 2a: +a, bit 2a+1: -a) a light at `light` (a
  // direction towards it when `directional`) sees, blocked by the frame's
  // blocking boxes other than `self`. Counts its tests into the frame's.
  uint8_t SidesLit(const Bounds& b, Vec3 light, bool directional, float range, const MeshRenderer* self);

  // How many blocking boxes there are, and the tests done this frame (for tests and measuring).
  size_t blockers() const { return blockers_.size(); }
  long testsThisFrame() const { return tests_; }

 private:
  struct Blocker {
    const MeshRenderer* renderer;
    Mat4 toLocal;  // world to the mesh's space
    Bounds world;
  };
  struct Candidate {
    uint64_t hash = 0;  // of its matrix
    long stillSince = 0;
    long seen = 0;
    bool moved = false;  // it moved after it was first seen: it never blocks
    bool blocking = false;
  };
  struct LightSides {
    const Light* light;
    Vec3 at;  // its place (direction for a directional light) when worked out
    float range;
    uint8_t sides;
  };
  struct Entry {
    Bounds bounds;      // of the thing when worked out
    uint64_t epoch = 0;  // of the blockers then
    long used = 0;
    std::vector<LightSides> lights;
  };

  bool Blocked(Vec3 from, Vec3 to, const std::vector<int>& near, int& last);
  void RebuildBlockers(RenderSystem& system);

  std::unordered_map<const MeshRenderer*, Candidate> candidates_;
  std::unordered_map<const MeshRenderer*, Entry> entries_;
  std::vector<Blocker> blockers_;
  std::vector<int> near_;
  uint64_t epoch_ = 1;
  long frame_ = 0;
  long tests_ = 0;
  Bounds boxLocal_{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
};

}  // namespace engine
