/*
 * Evaluates a solid made of capsules and ellipsoids as one signed distance, negative inside.
 * SdfModel::Distance folds the parts in list order: a solid is blended into the result so far and
 * a carve is cut out of it, so a carve acts only on parts added before it. Normal samples that
 * result, while NearestPart and ComputeBounds look at the solid parts one by one.
 * SdfPart::Distance, BoundRadius and ComputeBounds must agree on how far shell and fur push a
 * surface out.
 */
#include "engine/sculpt/SdfModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Rounded cone between a and b with radii ra, rb (exact for ra == rb, a close
// and conservative bound otherwise, which is all the mesher needs).
float RoundedCone(Vec3 p, Vec3 a, Vec3 b, float ra, float rb) {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  // The nearest point of the axis, held to its ends; a segment of no length becomes a sphere of
  // radius ra. Radii 0.1 and 0.2 give 0.15 halfway.
  float t = len2 > 1e-12f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Distance(p, a + ab * t) - (ra + (rb - ra) * t);
}

// Ellipsoid bound after Inigo Quilez's "k0 * (k0 - 1) / k1" form: exact on the
// surface, smooth, and good enough away from it.
float EllipsoidDistance(Vec3 p, Vec3 c, Vec3 r) {
  Vec3 q = p - c;
  Vec3 s{q.x / r.x, q.y / r.y, q.z / r.z};
  Vec3 s2{q.x / (r.x * r.x), q.y / (r.y * r.y), q.z / (r.z * r.z)};
  float k0 = s.Length();
  float k1 = s2.Length();
  // At the centre both lengths are zero and cannot be divided, so the depth to the nearest side is
  // returned instead.
  if (k1 < 1e-9f) return -std::min({r.x, r.y, r.z});
  return k0 * (k0 - 1.0f) / k1;
}

float Hash(int x, int y, int z) {
  auto h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
           static_cast<uint32_t>(z) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float ValueNoise(Vec3 p) {
  // Floor, unlike a cast, keeps the fraction between 0 and 1 for negative input: -0.25 gives cell
  // -1 and 0.75.
  float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  float u = smooth(p.x - fx), v = smooth(p.y - fy), w = smooth(p.z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  float c00 = lerp(Hash(x, y, z), Hash(x + 1, y, z), u), c10 = lerp(Hash(x, y + 1, z), Hash(x + 1, y + 1, z), u);
  float c01 = lerp(Hash(x, y, z + 1), Hash(x + 1, y, z + 1), u);
  float c11 = lerp(Hash(x, y + 1, z + 1), Hash(x + 1, y + 1, z + 1), u);
  return lerp(lerp(c00, c10, v), lerp(c01, c11, v), w);
}

}  // namespace

// Noise cells are 0.025 wide in x and z but about 0.056 in y, so the tufts are drawn out along y.
// The value stays between 0 and 1.
float FurNoise(Vec3 p) { return ValueNoise({p.x * 40.0f, p.y * 18.0f, p.z * 40.0f}); }

float SmoothUnion(float a, float b, float k) {
  if (k <= 0.0f) return std::min(a, b);
  // Once a and b differ by k this is zero and the plain minimum remains. Two distances of 0.1 with
  // k = 0.04 give 0.09, the largest pull there is (k / 4).
  float h = std::max(k - std::fabs(a - b), 0.0f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}

float SmoothSubtract(float from, float cut, float k) {
  // The negations turn the minimum into a maximum of from and -cut, rounded where they meet.
  return -SmoothUnion(-from, cut, k);
}

float SdfPart::Distance(Vec3 p) const {
  float d = shape == SdfShape::Capsule ? RoundedCone(p, a, b, radiusA, radiusB)
                                       : EllipsoidDistance(p, a, radii);
  d -= shell;
  if (fur > 0.0f) d -= fur * FurNoise(p);
  return d;
}

Vec3 SdfPart::BoundCentre() const {
  return shape == SdfShape::Capsule ? (a + b) * 0.5f : a;
}

float SdfPart::BoundRadius() const {
  if (shape == SdfShape::Capsule)
    return engine::Distance(a, b) * 0.5f + std::max(radiusA, radiusB) + shell + fur;
  return std::max({radii.x, radii.y, radii.z}) + shell + fur;
}

SdfPart& SdfModel::Capsule(Vec3 a, Vec3 b, float radiusA, float radiusB, int material,
                           std::string bone, float blend) {
  // The reference returned holds only until the next part is added, since the vector may move its
  // parts.
  SdfPart& p = parts.emplace_back();
  p.shape = SdfShape::Capsule;
  p.a = a;
  p.b = b;
  p.radiusA = radiusA;
  p.radiusB = radiusB;
  p.material = material;
  p.bone = std::move(bone);
  p.blend = blend;
  return p;
}

SdfPart& SdfModel::Ellipsoid(Vec3 centre, Vec3 radii, int material, std::string bone,
                             float blend) {
  SdfPart& p = parts.emplace_back();
  p.shape = SdfShape::Ellipsoid;
  p.a = centre;
  p.radii = radii;
  p.material = material;
  p.bone = std::move(bone);
  p.blend = blend;
  return p;
}

int SdfModel::Material(const std::string& name) {
  for (size_t i = 0; i < materials.size(); ++i)
    if (materials[i] == name) return static_cast<int>(i);
  materials.push_back(name);
  return static_cast<int>(materials.size()) - 1;
}

float SdfModel::Distance(Vec3 p) const {
  float d = std::numeric_limits<float>::max();
  for (const SdfPart& part : parts) {
    // A part whose nearest possible distance is beyond the blend width
    // cannot change the result: skip evaluating it.
    float lower = engine::Distance(p, part.BoundCentre()) - part.BoundRadius();
    if (!part.carve) {
      if (lower >= d + part.blend) continue;
      d = SmoothUnion(d, part.Distance(p), part.blend);
    } else {
      // A cut matters once it is nearer than blend - d. While d is still at its start value this
      // skips, so a carve listed first does nothing.
      if (lower >= part.blend - d) continue;
      d = SmoothSubtract(d, part.Distance(p), part.blend);
    }
  }
  return d;
}

Vec3 SdfModel::Normal(Vec3 p) const {
  // Four-sample tetrahedral gradient.
  const float h = 0.0015f;
  // The directions add up to zero, so the distance itself cancels and the four samples leave a
  // multiple of the gradient.
  const Vec3 k0{1, -1, -1}, k1{-1, -1, 1}, k2{-1, 1, -1}, k3{1, 1, 1};
  Vec3 g = k0 * Distance(p + k0 * h) + k1 * Distance(p + k1 * h) +
           k2 * Distance(p + k2 * h) + k3 * Distance(p + k3 * h);
  return g.Normalized();
}

int SdfModel::NearestPart(Vec3 p) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].carve) continue;
    // Measured to the surface from either side: a point 0.05 deep in one part and 0.01 outside
    // another picks the other. Ties go to the earlier part.
    float d = std::fabs(parts[i].Distance(p));
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

Bounds SdfModel::ComputeBounds(float margin) const {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const SdfPart& part : parts) {
    if (part.carve) continue;
    if (part.shape == SdfShape::Capsule) {
      float r = std::max(part.radiusA, part.radiusB) + part.shell + part.fur;
      lo = Min(lo, Min(part.a, part.b) - Vec3{r, r, r});
      hi = Max(hi, Max(part.a, part.b) + Vec3{r, r, r});
    } else {
      float grow = part.shell + part.fur;
      Vec3 r = part.radii + Vec3{grow, grow, grow};
      lo = Min(lo, part.a - r);
      hi = Max(hi, part.a + r);
    }
  }
  // No solid part was seen, so the box is still inside out.
  if (lo.x > hi.x) return {};
  lo -= Vec3{margin, margin, margin};
  hi += Vec3{margin, margin, margin};
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Order of first use, carved parts included. The position in this list is the bone number the
// weights store, so reordering parts can renumber bones.
std::vector<std::string> SdfModel::Bones() const {
  std::vector<std::string> bones;
  for (const SdfPart& part : parts)
    if (std::find(bones.begin(), bones.end(), part.bone) == bones.end())
      bones.push_back(part.bone);
  return bones;
}

}  // namespace engine
