#include "engine/render/LightVisibility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/LightPacking.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float kMinBlockerExtent = 0.25f;  // half-size: smaller boxes are not worth a test
constexpr float kOffSide = 0.01f;           // points tried stand this far in front of their side

const MeshData* BoxMesh() {
  static const MeshData* box = PrimitiveMesh("box").get();
  return box;
}

// A solid box (the box primitive) that may block light: opaque, casting shadows, big enough.
bool MayBlock(const MeshRenderer& r, const Bounds& b) {
  if (!r.castShadows || r.skin() || r.material.transparent()) return false;
  return std::max(b.extents.x, std::max(b.extents.y, b.extents.z)) >= kMinBlockerExtent;
}

bool Overlap(const Bounds& a, Vec3 lo, Vec3 hi) {
  Vec3 alo = a.min(), ahi = a.max();
  return alo.x <= hi.x && ahi.x >= lo.x && alo.y <= hi.y && ahi.y >= lo.y && alo.z <= hi.z && ahi.z >= lo.z;
}

bool SameBounds(const Bounds& a, const Bounds& b) {
  for (int k = 0; k < 3; ++k)
    if (a.center[k] != b.center[k] || a.extents[k] != b.extents[k]) return false;
  return true;
}

// The sides of `b` that face a light at `light` (a direction when `directional`).
uint8_t SidesFacing(const Bounds& b, Vec3 light, bool directional) {
  uint8_t sides = 0;
  for (int a = 0; a < 3; ++a) {
    float towards = directional ? light[a] : light[a] - b.center[a];
    float edge = directional ? 1e-4f : b.extents[a];
    if (towards > edge) sides |= static_cast<uint8_t>(1u << (2 * a));
    if (towards < -edge) sides |= static_cast<uint8_t>(1u << (2 * a + 1));
  }
  return sides;
}

// The sides of `b` a camera at `camera` is in front of; every side when it is inside.
uint8_t SidesSeenFrom(const Bounds& b, Vec3 camera) {
  uint8_t sides = SidesFacing(b, camera, false);
  return sides ? sides : 0x3f;
}

bool Inside(const Bounds& b, Vec3 p) {
  for (int a = 0; a < 3; ++a)
    if (std::fabs(p[a] - b.center[a]) > b.extents[a]) return false;
  return true;
}

}  // namespace

void LightVisibility::StartFrame(long frame) {
  frame_ = frame;
  tests_ = 0;
  changed_.clear();
}

void LightVisibility::Note(const MeshRenderer& r, bool box, const Bounds& b) {
  if (!box || !MayBlock(r, b)) return;
  Candidate& c = candidates_[&r];
  const unsigned version = r.transform().version();
  bool starts = false;
  if (c.seen == 0) {
    // There from the start (or new): it blocks at once, until it moves.
    c.renderer = &r;
    c.matrix = r.localToWorld();
    starts = true;
  } else if (c.version != version && std::memcmp(&c.matrix, &r.localToWorld(), sizeof(Mat4)) != 0) {
    // Where it is, not how often it was set: physics writes resting bodies back every step.
    c.matrix = r.localToWorld();
    c.stillSince = frame_;
    if (c.blocking) changed_.push_back(c.bounds);
    c.blocking = false;
  } else if (!c.blocking && frame_ - c.stillSince >= kStillFrames) {
    starts = true;
  }
  c.version = version;
  if (starts) {
    c.blocking = true;
    c.bounds = b;
    changed_.push_back(b);
  }
  c.seen = frame_;
}

void LightVisibility::FinishFrame() {
  for (auto it = candidates_.begin(); it != candidates_.end();) {
    if (it->second.seen == frame_) {
      ++it;
      continue;
    }
    if (it->second.blocking) changed_.push_back(it->second.bounds);
    it = candidates_.erase(it);
  }
  if (!changed_.empty()) {
    RebuildBlockers();
    ForgetAnswersThrough(changed_);
    changed_.clear();
  }
  if (frame_ % 300 == 0)
    for (auto it = entries_.begin(); it != entries_.end();) it = it->second.used < frame_ - 300 ? entries_.erase(it) : ++it;
}

void LightVisibility::BeginFrame(RenderSystem& system, long frame) {
  StartFrame(frame);
  for (const MeshRenderer* r : system.renderers().items())
    if (r->isActiveAndEnabled() && r->sharedMesh()) Note(*r, r->sharedMesh().get() == BoxMesh(), r->worldBounds());
  FinishFrame();
}

void LightVisibility::RebuildBlockers() {
  blockers_.clear();
  nearLights_.clear();
  const MeshData* box = BoxMesh();
  boxLocal_ = box ? box->ComputeBounds() : Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  for (const auto& [renderer, c] : candidates_) {
    if (!c.blocking) continue;
    blockers_.push_back({renderer, c.matrix.Inverse(), c.bounds.min(), c.bounds.max(), c.matrix.SquareToAxes()});
  }
  // In the order of where they stand, not of where they lie in memory: the
  // frame's budget of tests then runs out at the same answer in every run,
  // and the same view is drawn the same.
  std::sort(blockers_.begin(), blockers_.end(), [](const Blocker& a, const Blocker& b) {
    for (int k = 0; k < 3; ++k)
      if (a.lo[k] != b.lo[k]) return a.lo[k] < b.lo[k];
    for (int k = 0; k < 3; ++k)
      if (a.hi[k] != b.hi[k]) return a.hi[k] < b.hi[k];
    // the same bounds (turned boxes): by how they are turned
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (a.toLocal.m[r][c] != b.toLocal.m[r][c]) return a.toLocal.m[r][c] < b.toLocal.m[r][c];
    return false;
  });
}

// A blocking box that came, went or moved changes what the rays through its
// place meet: those answers are worked out again.
void LightVisibility::ForgetAnswersThrough(const std::vector<Bounds>& changed) {
  if (changed.size() > 16) {  // a new scene, or the start: every answer is worked out again
    for (auto& [renderer, e] : entries_) e.lights.clear();
    return;
  }
  for (auto& [renderer, e] : entries_) {
    auto through = [&changed](const LightSides& s) {
      for (const Bounds& c : changed)
        if (Overlap(c, s.lo, s.hi)) return true;
      return false;
    };
    e.lights.erase(std::remove_if(e.lights.begin(), e.lights.end(), through), e.lights.end());
  }
}

void LightVisibility::RaySpace(const Bounds& b, Vec3 light, bool directional, Vec3& lo, Vec3& hi) {
  lo = b.min();
  hi = b.max();
  if (directional) {
    Vec3 far = light * kSunDistance;
    lo = Min(lo, lo + far);
    hi = Max(hi, hi + far);
  } else {
    lo = Min(lo, light);
    hi = Max(hi, light);
  }
}

uint32_t LightVisibility::Reaching(const LightPack& pack, const MeshRenderer& r, const Bounds& b, bool sidesSeen,
                                   Vec3 cameraPos, uint32_t mask, int piece) {
  const uint8_t seen = sidesSeen ? SidesSeenFrom(b, cameraPos) : 0x3f;
  Entry& e = entries_[Thing{&r, piece}];
  const bool known = e.used != 0;
  e.used = frame_;
  std::vector<LightSides> stale;
  if (!SameBounds(e.bounds, b)) {
    // Moved: worked out again light by light as the frame's budget allows;
    // the old answers stand in until then.
    stale.swap(e.lights);
    e.bounds = b;
    if (known) e.moved = frame_;
  }
  const bool moving = frame_ - e.moved < kStillFrames;
  for (int i = 0; i < pack.count; ++i) {
    if (!(mask & (1u << i))) continue;
    const bool directional = pack.reach[i][3] < 0;
    const Vec3 at{pack.pos[i][0], pack.pos[i][1], pack.pos[i][2]};
    const float range = directional ? 0.0f : pack.reach[i][3];
    if (!directional && Inside(b, at)) continue;
    const Light* light = pack.source[i];
    auto match = [&](const LightSides& s) { return s.light == light && s.at == at && s.range == range; };
    auto found = std::find_if(e.lights.begin(), e.lights.end(), match);
    const bool stands = found != e.lights.end() && (moving || !found->coarse);
    uint8_t sides;
    if (stands) {
      sides = found->sides;
    } else if (tests_ < kTestBudget) {
      const std::vector<int>* among = directional ? nullptr : &BlockersNear(light, at, range);
      unfinished_ = false;
      sides = SidesLit(b, at, directional, range, &r, moving ? kMovingPointsAlong : kMaxPointsAlong, among);
      if (unfinished_) {
        if (!(sides & seen)) mask &= ~(1u << i);
        continue;
      }
      if (found != e.lights.end()) e.lights.erase(found);
      LightSides& kept = e.lights.emplace_back(LightSides{light, at, range, sides, moving, {}, {}});
      RaySpace(b, at, directional, kept.lo, kept.hi);
    } else if (found != e.lights.end()) {
      sides = found->sides;
    } else {
      auto old = std::find_if(stale.begin(), stale.end(), match);
      sides = old != stale.end() ? old->sides : SidesFacing(b, at, directional);
      // Not kept: the entry holds only what was worked out for its bounds.
    }
    if (!(sides & seen)) mask &= ~(1u << i);
  }
  return mask;
}

const std::vector<int>& LightVisibility::BlockersNear(const Light* light, Vec3 at, float range) {
  NearLight& n = nearLights_[light];
  if (n.at == at && n.range == range && !n.blockers.empty()) return n.blockers;
  n.at = at;
  n.range = range;
  n.blockers.clear();
  for (size_t k = 0; k < blockers_.size(); ++k) {
    const Blocker& bl = blockers_[k];
    bool near = true;
    for (int a = 0; a < 3; ++a) near = near && bl.lo[a] <= at[a] + range && bl.hi[a] >= at[a] - range;
    if (near) n.blockers.push_back(static_cast<int>(k));
  }
  tests_ += static_cast<long>(blockers_.size()) / 4;
  n.blockers.push_back(-1);  // never empty once worked out
  return n.blockers;
}

uint8_t LightVisibility::SidesLit(const Bounds& b, Vec3 light, bool directional, float range,
                                  const MeshRenderer* self, int pointsAlong, const std::vector<int>* among) {
  // The blockers a ray from the light to the box could meet.
  Vec3 lo, hi;
  RaySpace(b, light, directional, lo, hi);
  const Vec3 from = directional ? light * kSunDistance : light;
  near_.clear();
  auto consider = [&](int k) {
    if (k < 0) return;
    const Blocker& bl = blockers_[static_cast<size_t>(k)];
    if (bl.renderer != self && bl.lo.x <= hi.x && bl.hi.x >= lo.x && bl.lo.y <= hi.y && bl.hi.y >= lo.y &&
        bl.lo.z <= hi.z && bl.hi.z >= lo.z)
      near_.push_back(k);
  };
  if (among) {
    for (int k : *among) consider(k);
  } else {
    for (size_t k = 0; k < blockers_.size(); ++k) consider(static_cast<int>(k));
  }
  tests_ += static_cast<long>(among ? among->size() : blockers_.size()) / 4;  // the sorting above, as a share of a test

  const uint8_t facing = SidesFacing(b, light, directional);
  uint8_t lit = 0;
  int last = -1;
  for (int a = 0; a < 3; ++a) {
    for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
      const uint8_t bit = static_cast<uint8_t>(1u << (2 * a + sideIndex));
      if (!(facing & bit)) continue;
      const float side = sideIndex == 0 ? 1.0f : -1.0f;
      const int u = (a + 1) % 3, v = (a + 2) % 3;
      const float eu = b.extents[u], ev = b.extents[v];
      auto count = [pointsAlong](float e) {
        return std::clamp(static_cast<int>(std::ceil(2.0f * e / kSpacing)), 1, pointsAlong);
      };
      const int nu = count(eu), nv = count(ev);
      Vec3 p = b.center;
      p[a] += side * (b.extents[a] + kOffSide);
      auto tryPoint = [&](float pu, float pv) {
        Vec3 q = p;
        q[u] = pu;
        q[v] = pv;
        if (!directional && Dot(q - light, q - light) > range * range) return false;
        if (tests_ > 2 * kTestBudget) {  // out of time this frame: lit, and not kept
          unfinished_ = true;
          return true;
        }
        return !Blocked(directional ? q + from : light, q, near_, last);
      };
      // The point of the side nearest the light first: it gets most of the
      // light (for a moving thing it is the only one tried, or the middle of
      // the side towards the moon).
      bool seen = !directional && tryPoint(std::clamp(light[u], b.center[u] - eu, b.center[u] + eu),
                                           std::clamp(light[v], b.center[v] - ev, b.center[v] + ev));
      for (int i = 0; i < nu && !seen && (directional || pointsAlong > 1); ++i)
        for (int j = 0; j < nv && !seen; ++j)
          seen = tryPoint(b.center[u] + eu * (-1.0f + (2.0f * static_cast<float>(i) + 1.0f) / static_cast<float>(nu)),
                          b.center[v] + ev * (-1.0f + (2.0f * static_cast<float>(j) + 1.0f) / static_cast<float>(nv)));
      if (seen) lit |= bit;
    }
  }
  return lit;
}

// Whether a blocker stands across the segment from `from` to `to`. One the
// segment starts inside (a lamp in its fitting) does not count; one it ends
// inside does (the point is buried). The last one that blocked goes first.
bool LightVisibility::Blocked(Vec3 from, Vec3 to, const std::vector<int>& near, int& last) {
  const Vec3 dir = to - from;
  auto crosses = [&](int k) {
    ++tests_;
    const Blocker& bl = blockers_[static_cast<size_t>(k)];
    Vec3 o = from, d = dir, lo = bl.lo, hi = bl.hi;
    if (!bl.square) {
      o = bl.toLocal.MultiplyPoint(from);
      d = bl.toLocal.MultiplyPoint(to) - o;
      lo = boxLocal_.min();
      hi = boxLocal_.max();
    }
    float enter = -1e30f, exit = 1e30f;
    for (int a = 0; a < 3; ++a) {
      if (std::fabs(d[a]) < 1e-9f) {
        if (o[a] < lo[a] || o[a] > hi[a]) return false;
        continue;
      }
      float inv = 1.0f / d[a];
      float t0 = (lo[a] - o[a]) * inv, t1 = (hi[a] - o[a]) * inv;
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      exit = std::min(exit, t1);
      if (enter > exit) return false;
    }
    return enter > 1e-4f && enter < 1.0f;
  };
  if (last >= 0 && crosses(last)) return true;
  for (int k : near) {
    if (k == last || !crosses(k)) continue;
    last = k;
    return true;
  }
  return false;
}

}  // namespace engine
