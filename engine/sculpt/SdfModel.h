#pragma once
// A figure described as a signed distance: rounded capsules (a cone with a
// radius at each end) and ellipsoids, blended in order by smooth union, with
// carved parts (eye sockets, a mouth) taken out by smooth subtraction and
// shells (clothes) grown over what they cover. Every part names the material
// its surface shows and the bone that moves it; both are read back for the
// surface made from the model (engine/sculpt/Sculpt.h).

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

enum class SdfShape { Capsule, Ellipsoid };

struct SdfPart {
  SdfShape shape = SdfShape::Capsule;
  Vec3 a{}, b{};             // capsule ends; an ellipsoid's centre is `a`
  float radiusA = 0.05f;     // capsule radius at `a`...
  float radiusB = 0.05f;     // ...and at `b`
  Vec3 radii{0.05f, 0.05f, 0.05f};  // ellipsoid semi-axes (model axes)
  float blend = 0.02f;       // width of the smooth union/subtraction, metres
  bool carve = false;        // subtracted from what came before
  float shell = 0.0f;        // grown outwards by this much (clothes)
  float fur = 0.0f;          // grown outwards by up to this much more, in noisy tufts (a coat of fur)
  int material = 0;          // index into SdfModel::materials
  std::string bone;          // the rig bone that moves this part

  // Signed distance of this part alone (negative inside).
  float Distance(Vec3 p) const;
  // A sphere enclosing the part (shell included).
  Vec3 BoundCentre() const;
  float BoundRadius() const;
};

class SdfModel {
 public:
  std::vector<std::string> materials{"skin"};
  std::vector<SdfPart> parts;

  // Adds a part and returns it for further settings.
  SdfPart& Capsule(Vec3 a, Vec3 b, float radiusA, float radiusB, int material,
                   std::string bone, float blend = 0.02f);
  SdfPart& Ellipsoid(Vec3 centre, Vec3 radii, int material, std::string bone,
                     float blend = 0.02f);
  // Index of a material, added if new.
  int Material(const std::string& name);

  // Signed distance of the whole model (negative inside).
  float Distance(Vec3 p) const;
  // Outward unit normal (the distance's gradient).
  Vec3 Normal(Vec3 p) const;
  // The solid part whose surface is nearest `p` (-1 for a model without solid parts).
  int NearestPart(Vec3 p) const;
  // Box enclosing every solid part, grown by `margin`.
  Bounds ComputeBounds(float margin) const;
  // The distinct bone names, in order of first use.
  std::vector<std::string> Bones() const;
};

// Smooth value noise in 0..1 with features about 2.5 cm across, longer
// up and down (tufts of fur hang).
float FurNoise(Vec3 p);

// Polynomial smooth minimum/subtraction of width k (k <= 0: hard).
float SmoothUnion(float a, float b, float k);
float SmoothSubtract(float from, float cut, float k);

}  // namespace engine
