/*
 * Builds scenes object by object: each Add helper spawns a named object in the caller's World,
 * places it, adds one component and returns a pointer the test can adjust further. BuildRedBoxRoom
 * strings them together into a standard room, and MeanDifference then tells how far two rendered
 * pictures are apart.
 */
#pragma once
// Small scenes built from code for the render tests and benchmarks.

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"

namespace rendertest {

inline engine::GameObject* AddCamera(engine::World& w, const std::string& name, engine::Vec3 pos,
                                     engine::Vec3 lookAt, float depth) {
  engine::GameObject* o = w.Spawn(name);
  o->transform().SetPosition(pos);
  o->transform().LookAt(lookAt);
  o->AddComponent<engine::Camera>()->depth = depth;
  return o;
}

inline engine::MeshRenderer* AddMesh(engine::World& w, const std::string& name, const std::string& mesh,
                                     engine::Vec3 pos, engine::Vec3 scale, engine::Color color) {
  engine::GameObject* o = w.Spawn(name);
  o->transform().SetPosition(pos);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->material.color = color;
  return r;
}

inline engine::Light* AddLight(engine::World& w, const std::string& name, engine::LightType kind, engine::Vec3 pos,
                               engine::Vec3 lookAt, engine::Color color, float intensity, float range) {
  engine::GameObject* o = w.Spawn(name);
  o->transform().SetPosition(pos);
  // A point looking at itself has no direction, so callers pass the position twice for lamps that
  // need no aim.
  if (lookAt != pos) o->transform().LookAt(lookAt);
  auto* l = o->AddComponent<engine::Light>();
  l->SetKind(kind);
  l->color = color;
  l->intensity = intensity;
  l->range = range;
  return l;
}

// A grey floor, a red box at the origin and a white spot light over it, seen from the front.
inline void BuildRedBoxRoom(engine::World& w) {
  // Tests find these objects by name and count two lights, so renaming one or adding a lamp here
  // breaks them.
  AddCamera(w, "Main Camera", {0, 1.5f, -4}, {0, 0.5f, 0}, 0);
  AddMesh(w, "Floor", "plane", {0, 0, 0}, {1, 1, 1}, {0.6f, 0.6f, 0.6f, 1});
  AddMesh(w, "RedBox", "box", {0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
  AddLight(w, "Sun", engine::LightType::Directional, {0, 5, -5}, {0, 0, 0}, {1, 1, 1, 1}, 0.6f, 0);
  auto* spot = AddLight(w, "Spot", engine::LightType::Spot, {0, 4, -2}, {0, 0.5f, 0}, {1, 1, 1, 1}, 1.5f, 12);
  spot->spotAngle = 50;
}

// Mean absolute difference of two pictures of the same size, 0..255.
inline double MeanDifference(const engine::Picture& a, const engine::Picture& b) {
  // Pictures that cannot be compared count as wholly different, so a check for sameness fails on
  // them.
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 255.0;
  double sum = 0;
  // Alpha counts too: a pixel 40 apart in red alone averages 10.
  for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / static_cast<double>(a.rgba.size());
}

}  // namespace rendertest
