#include "engine/render/LightPacking.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"

namespace engine {

uint32_t LightsReaching(const LightPack& pack, const Bounds& b) {
  uint32_t mask = 0;
  for (int i = 0; i < pack.count; ++i) {
    const float* r = pack.reach[i];
    if (r[3] >= 0) {
      // Distance from the light to the box.
      float d2 = 0;
      for (int a = 0; a < 3; ++a) {
        float lo = b.center[a] - b.extents[a], hi = b.center[a] + b.extents[a];
        float v = r[a] < lo ? lo - r[a] : (r[a] > hi ? r[a] - hi : 0.0f);
        d2 += v * v;
      }
      if (d2 > r[3] * r[3]) continue;
    }
    mask |= 1u << i;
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
