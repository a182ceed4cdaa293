#include "engine/render/LightPacking.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Squared distance from a point to a box.
float DistanceSquared(const float* p, const Bounds& b) {
  float d2 = 0;
  for (int a = 0; a < 3; ++a) {
    float lo = b.center[a] - b.extents[a], hi = b.center[a] + b.extents[a];
    float v = p[a] < lo ? lo - p[a] : (p[a] > hi ? p[a] - hi : 0.0f);
    d2 += v * v;
  }
  return d2;
}

// Whether a spot light's cone can reach a box: the box's bounding sphere
// against the cone widened by that sphere's angular size.
bool ConeReaches(const LightPack& pack, int i, const Bounds& b) {
  const float* p = pack.pos[i];
  const float* f = pack.dir[i];
  float to[3] = {b.center.x - p[0], b.center.y - p[1], b.center.z - p[2]};
  float dist = std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
  float radius = b.extents.Length();
  if (dist <= radius) return true;
  float cosAxis = (to[0] * f[0] + to[1] * f[1] + to[2] * f[2]) / dist;
  float angle = std::acos(std::clamp(cosAxis, -1.0f, 1.0f));
  float halfAngle = std::acos(std::clamp(f[3], -1.0f, 1.0f));
  return angle - std::asin(std::min(radius / dist, 1.0f)) <= halfAngle;
}

}  // namespace

uint32_t LightsReaching(const LightPack& pack, const Bounds& b) {
  uint32_t mask = 0;
  for (int i = 0; i < pack.count; ++i) {
    const float* r = pack.reach[i];
    bool reaches = r[3] < 0 || (DistanceSquared(r, b) <= r[3] * r[3] &&
                                (pack.kind[i] != LightType::Spot || ConeReaches(pack, i, b)));
    if (reaches) mask |= 1u << i;
  }
  return mask;
}

void CopyColor(float* out, Color c, float alpha) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = alpha;
}

Color SrgbToLinear(Color c) {
  auto f = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

void PackLights(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos, LightPack& pack) {
  struct Candidate { const Light* light; float score; };
  std::vector<Candidate> candidates;
  for (const Light* l : system.lights().items()) {
    if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
    if (l->kind() == LightType::Directional) {
      candidates.push_back({l, -1.0f});
      continue;
    }
    Vec3 p = l->transform().position();
    float range = std::max(l->range, 0.0f);
    if (range <= 0 || !frustum.IntersectsSphere(p, range)) continue;
    candidates.push_back({l, std::max(Distance(p, cameraPos) - range, 0.0f)});
  }
  // Directional lights first, then the lights that reach closest to the camera.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  pack.count = std::min(static_cast<int>(candidates.size()), LightPack::kMaxLights);
  for (int i = 0; i < pack.count; ++i) {
    const Light& l = *candidates[static_cast<size_t>(i)].light;
    Vec3 p = l.transform().position();
    Vec3 f = l.transform().forward();
    LightType kind = l.kind();
    float range = std::max(l.range, 1e-3f);
    // One branch-free formula for all kinds (see the scene shader): a directional
    // light is a constant direction with no falloff, a point light a spot
    // light whose cone factor is always 1.
    bool directional = kind == LightType::Directional;
    pack.kind[i] = kind;
    pack.source[i] = &l;
    Vec3 at = directional ? -f : p;
    pack.pos[i][0] = at.x;
    pack.pos[i][1] = at.y;
    pack.pos[i][2] = at.z;
    pack.pos[i][3] = directional ? 0.0f : 1.0f;
    pack.reach[i][0] = p.x;
    pack.reach[i][1] = p.y;
    pack.reach[i][2] = p.z;
    pack.reach[i][3] = directional ? -1.0f : range;
    pack.shadow[i] = ShadowMode::None;
    Color c = SrgbToLinear(l.color) * l.intensity;
    CopyColor(pack.color[i], c, directional ? 0.0f : 1.0f / (range * range));
    if (kind == LightType::Spot) {
      float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
      float cosOuter = std::cos(half), cosInner = std::cos(half * 0.8f);
      pack.dir[i][0] = f.x;
      pack.dir[i][1] = f.y;
      pack.dir[i][2] = f.z;
      pack.dir[i][3] = cosOuter;
      pack.spot[i] = 1.0f / std::max(cosInner - cosOuter, 1e-4f);
    } else {
      pack.dir[i][0] = pack.dir[i][1] = pack.dir[i][2] = 0.0f;
      pack.dir[i][3] = -1.0f;
      pack.spot[i] = 1.0f;
    }
  }
}

}  // namespace engine
