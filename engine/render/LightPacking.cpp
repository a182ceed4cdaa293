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

void OrderForDraw(const LightPack& pack, uint32_t mask, DrawLights& out) {
  const LightType kinds[3] = {LightType::Directional, LightType::Point, LightType::Spot};
  const ShadowMode modes[3] = {ShadowMode::Soft, ShadowMode::Hard, ShadowMode::None};
  // A point light without shadows runs the spot lights' code (its cone lets
  // everything through): one variant fewer for each mix of lights.
  auto kindOf = [&pack](int i) {
    return pack.kind[i] == LightType::Point && pack.shadow[i] == ShadowMode::None ? LightType::Spot : pack.kind[i];
  };
  out = {};
  for (int k = 0; k < 3; ++k)
    for (int m = 0; m < 3; ++m)
      for (int i = 0; i < pack.count; ++i)
        if ((mask & (1u << i)) && kindOf(i) == kinds[k] && pack.shadow[i] == modes[m]) {
          out.index[out.count++] = i;
          ++out.counts[k][m];
        }
}

namespace {

// How much light a point or spot light gives at squared distance d2 (the scene shader's falloff).
float Falloff(const LightPack& pack, int i, float d2) {
  float a = std::clamp(1.0f - d2 * pack.color[i][3], 0.0f, 1.0f);
  return a * a;
}

float Luminance(const float* c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

}  // namespace

namespace {

// Whether a light on the far side of a box from the camera can show on it:
// some face of the box must face both (a thin wall between two rooms shows
// the camera only the side of its own room). Inside the box on an axis is
// both sides.
bool LightsSideSeen(const float* light, bool directional, const Bounds& b, Vec3 camera) {
  for (int a = 0; a < 3; ++a) {
    float cam = camera[a] - b.center[a], e = b.extents[a];
    float towards = directional ? light[a] : light[a] - b.center[a];
    if (directional ? std::fabs(towards) < 1e-3f : std::fabs(towards) <= e) return true;
    if (std::fabs(cam) <= e) continue;
    if ((cam > 0) == (towards > 0)) return true;
  }
  return false;
}

}  // namespace

void ChooseObjectLights(const LightPack& pack, const Bounds& b, Vec3 cameraPos, uint32_t reaching,
                        ObjectLights& out, bool large) {
  struct Candidate { int index; float score, glow; Vec3 towards; };
  Candidate c[LightPack::kMaxLights];
  int n = 0;
  for (int i = 0; i < pack.count; ++i) {
    if (!(reaching & (1u << i))) continue;
    bool directional = pack.reach[i][3] < 0;
    float nearest = directional ? 1.0f : Falloff(pack, i, DistanceSquared(pack.reach[i], b));
    // A light behind the object as the camera sees it matters little, wherever its place in the order.
    float seen = LightsSideSeen(pack.pos[i], directional, b, cameraPos) ? 1.0f : 0.05f;
    Vec3 towards = directional ? Vec3{pack.pos[i][0], pack.pos[i][1], pack.pos[i][2]}
                               : Vec3{pack.pos[i][0], pack.pos[i][1], pack.pos[i][2]} - b.center;
    // As a glow from its direction, spread over the object (a large one gets
    // its light on the part in range only). A shadowed light gives none:
    // where it is blocked is not known.
    float glow = 0.0f;
    if (pack.shadow[i] == ShadowMode::None) {
      float coverage = 1.0f;
      if (!directional) {
        float e[3] = {b.extents.x, b.extents.y, b.extents.z};
        std::sort(e, e + 3);
        float range2 = 1.0f / std::max(pack.color[i][3], 1e-6f);
        // A light falls off to a third on average over the disc it reaches.
        coverage = std::min(1.0f, 3.1416f * range2 / std::max(3.0f * 4.0f * e[1] * e[2], 1e-6f));
      }
      glow = nearest * coverage;
    }
    c[n++] = {i, Luminance(pack.color[i]) * nearest * seen + 1e-6f, glow, towards.Normalized()};
  }
  std::stable_sort(c, c + n, [](const Candidate& x, const Candidate& y) { return x.score > y.score; });
  // Anything larger than a piece of furniture (a wall, a floor, the roof)
  // runs every light that reaches it: one glow across it would be wrong, and
  // which lights light it best depends on where on it one looks.
  float largest = std::max(b.extents.x, std::max(b.extents.y, b.extents.z));
  int kept = large || largest > kLargeObjectExtent ? n : std::min(n, kMaxLightsPerObject);
  // A light run fades out as the strongest one left out comes as close (then
  // they change places, both as glow): every weight follows the scores
  // continuously, whichever way their order changes.
  float left = n > kept ? c[kept].score : 0.0f;
  float weight[LightPack::kMaxLights];
  for (int k = 0; k < n; ++k) weight[k] = k < kept ? std::clamp(3.0f * (1.0f - left / c[k].score), 0.0f, 1.0f) : 0.0f;
  out = {};
  for (int k = 0; k < kept; ++k) out.mask |= 1u << c[k].index;
  // The glows add up to one light from their mean direction; where they come
  // from all sides that direction is short and the glow reaches every side.
  Vec3 direction{};
  float total = 0;
  for (int k = 0; k < n; ++k) {
    float share = (1.0f - weight[k]) * c[k].glow;
    const float* colour = pack.color[c[k].index];
    for (int ch = 0; ch < 3; ++ch) out.glow[ch] += share * colour[ch];
    float amount = share * Luminance(colour);
    direction = direction + c[k].towards * amount;
    total += amount;
  }
  if (total > 0) {
    direction = direction * (1.0f / total);
    out.glowDirection[0] = direction.x;
    out.glowDirection[1] = direction.y;
    out.glowDirection[2] = direction.z;
    out.glowDirection[3] = 0.5f * (1.0f - direction.Length());
  }
  DrawLights order;
  OrderForDraw(pack, out.mask, order);
  for (int slot = 0; slot < std::min(order.count, kMaxLightsPerObject); ++slot)
    for (int k = 0; k < kept; ++k)
      if (c[k].index == order.index[slot]) out.scale[slot] = weight[k];
}

uint32_t LightsOnFacesSeen(const LightPack& pack, const Bounds& box, Vec3 cameraPos, uint32_t mask) {
  for (int i = 0; i < pack.count; ++i) {
    if (!(mask & (1u << i))) continue;
    bool directional = pack.reach[i][3] < 0;
    bool shows = false, inside = !directional;
    for (int a = 0; a < 3 && !shows; ++a) {
      float e = box.extents[a], cam = cameraPos[a] - box.center[a];
      float towards = directional ? pack.pos[i][a] : pack.pos[i][a] - box.center[a];
      for (float side : {1.0f, -1.0f}) {
        bool lit = directional ? towards * side > 1e-4f : towards * side > e;
        if (lit && cam * side > e) shows = true;
      }
      if (std::fabs(towards) > e) inside = false;
    }
    if (!shows && !inside) mask &= ~(1u << i);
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
