#include "engine/render/LightVisibility.h"

#include <algorithm>
#include <cmath>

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

uint64_t HashMatrix(const Mat4& m) {
  uint64_t h = 1469598103934665603ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(m.Data());
  for (size_t k = 0; k < sizeof(float) * 16; ++k) h = (h ^ bytes[k]) * 1099511628211ull;
  return h;
}

const MeshData* BoxMesh() {
  static const MeshData* box = PrimitiveMesh("box").get();
  return box;
}

// A solid box that may block light: opaque, casting shadows, big enough.
bool MayBlock(const MeshRenderer& r) {
  if (!r.castShadows || r.skin() || r.material.transparent() || r.sharedMesh().get() != BoxMesh()) return false;
  const Vec3& e = r.worldBounds().extents;
  return std::max(e.x, std::max(e.y, e.z)) >= kMinBlockerExtent;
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

void LightVisibility::BeginFrame(RenderSystem& system, long frame) {
  frame_ = frame;
  tests_ = 0;
  bool changed = false;
  for (const MeshRenderer* r : system.renderers().items()) {
    if (!r->isActiveAndEnabled() || !MayBlock(*r)) continue;
    uint64_t h = HashMatrix(r->localToWorld());
    Candidate& c = candidates_[r];
    if (c.seen == 0) {
      // There from the start (or new): it blocks at once, until it moves.
      c.hash = h;
      c.blocking = true;
      changed = true;
    } else if (c.hash != h) {
      c.hash = h;
      c.stillSince = frame;
      changed = changed || c.blocking;
      c.blocking = false;
    } else if (!c.blocking && frame - c.stillSince >= kStillFrames) {
      c.blocking = true;
      changed = true;
    }
    c.seen = frame;
  }
  for (auto it = candidates_.begin(); it != candidates_.end();) {
    if (it->second.seen == frame) {
      ++it;
      continue;
    }
    changed = changed || it->second.blocking;
    it = candidates_.erase(it);
  }
  if (changed) {
    ++epoch_;
    RebuildBlockers(system);
  }
  if (frame % 300 == 0)
    for (auto it = entries_.begin(); it != entries_.end();) it = it->second.used < frame - 300 ? entries_.erase(it) : ++it;
}

void LightVisibility::RebuildBlockers(RenderSystem& system) {
  blockers_.clear();
  for (const MeshRenderer* r : system.renderers().items()) {
    auto it = candidates_.find(r);
    if (it == candidates_.end() || !it->second.blocking || it->second.seen != frame_) continue;
    blockers_.push_back({r, r->localToWorld().Inverse(), r->worldBounds()});
  }
  boxLocal_ = BoxMesh() ? BoxMesh()->ComputeBounds() : Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
}

uint32_t LightVisibility::Reaching(const LightPack& pack, const MeshRenderer& r, const Bounds& b, bool sidesSeen,
                                   Vec3 cameraPos, uint32_t mask) {
  const uint8_t seen = sidesSeen ? SidesSeenFrom(b, cameraPos) : 0x3f;
  Entry& e = entries_[&r];
  e.used = frame_;
  const bool current = e.epoch == epoch_ && SameBounds(e.bounds, b);
  std::vector<LightSides> stale;
  if (!current) {
    // Worked out again light by light as the frame's budget allows; the
    // old answers stand in until then.
    stale.swap(e.lights);
    e.bounds = b;
    e.epoch = epoch_;
  }
  for (int i = 0; i < pack.count; ++i) {
    if (!(mask & (1u << i))) continue;
    const bool directional = pack.reach[i][3] < 0;
    const Vec3 at{pack.pos[i][0], pack.pos[i][1], pack.pos[i][2]};
    const float range = directional ? 0.0f : pack.reach[i][3];
    if (!directional && Inside(b, at)) continue;
    const Light* light = pack.source[i];
    auto match = [&](const LightSides& s) { return s.light == light && s.at == at && s.range == range; };
    uint8_t sides;
    auto found = std::find_if(e.lights.begin(), e.lights.end(), match);
    if (found != e.lights.end()) {
      sides = found->sides;
    } else if (tests_ < kTestBudget) {
      sides = SidesLit(b, at, directional, range, &r);
      e.lights.push_back({light, at, range, sides});
    } else {
      auto old = std::find_if(stale.begin(), stale.end(), match);
      sides = old != stale.end() ? old->sides : SidesFacing(b, at, directional);
      // Not kept: the entry holds only what was worked out for its bounds.
    }
    if (!(sides & seen)) mask &= ~(1u << i);
  }
  return mask;
}

uint8_t LightVisibility::SidesLit(const Bounds& b, Vec3 light, bool directional, float range,
                                  const MeshRenderer* self) {
  // The blockers a ray from the light to the box could meet.
  Vec3 lo = b.min(), hi = b.max();
  Vec3 from = directional ? light * kSunDistance : light;
  if (directional) {
    lo = Min(lo, lo + from);
    hi = Max(hi, hi + from);
  } else {
    lo = Min(lo, from);
    hi = Max(hi, from);
  }
  near_.clear();
  for (size_t k = 0; k < blockers_.size(); ++k)
    if (blockers_[k].renderer != self && Overlap(blockers_[k].world, lo, hi)) near_.push_back(static_cast<int>(k));
  tests_ += static_cast<long>(blockers_.size()) / 8;  // the sorting above, as a share of a test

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
      auto count = [](float e) {
        return std::clamp(static_cast<int>(std::ceil(2.0f * e / kSpacing)), 1, kMaxPointsAlong);
      };
      const int nu = count(eu), nv = count(ev);
      Vec3 p = b.center;
      p[a] += side * (b.extents[a] + kOffSide);
      auto tryPoint = [&](float pu, float pv) {
        Vec3 q = p;
        q[u] = pu;
        q[v] = pv;
        if (!directional && Dot(q - light, q - light) > range * range) return false;
        return !Blocked(directional ? q + from : light, q, near_, last);
      };
      // The point of the side nearest the light first: it gets most of the light.
      bool seen = !directional && tryPoint(std::clamp(light[u], b.center[u] - eu, b.center[u] + eu),
                                           std::clamp(light[v], b.center[v] - ev, b.center[v] + ev));
      for (int i = 0; i < nu && !seen; ++i)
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
  auto crosses = [&](int k) {
    ++tests_;
    const Blocker& bl = blockers_[static_cast<size_t>(k)];
    Vec3 o = bl.toLocal.MultiplyPoint(from);
    Vec3 d = bl.toLocal.MultiplyPoint(to) - o;
    float enter = -1e30f, exit = 1e30f;
    for (int a = 0; a < 3; ++a) {
      float lo = boxLocal_.center[a] - boxLocal_.extents[a], hi = boxLocal_.center[a] + boxLocal_.extents[a];
      if (std::fabs(d[a]) < 1e-9f) {
        if (o[a] < lo || o[a] > hi) return false;
        continue;
      }
      float t0 = (lo - o[a]) / d[a], t1 = (hi - o[a]) / d[a];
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
