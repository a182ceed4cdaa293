#pragma once
// A small world for navigation tests: boxes that count as static geometry, agents,
// and a frame loop at a fixed frame time.

#include <functional>
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

namespace navtest {

using engine::Vec3;

// A solid box standing for a static collider.
class TestBox : public engine::Component, public engine::StaticGeometrySource {
 public:
  Vec3 size{1, 1, 1};
  bool contributes = true;
  bool ContributesToNavigation() const override { return contributes; }
  void AppendTriangles(engine::TriangleSoup& soup) const override {
    soup.AddBox(transform().localToWorldMatrix(), {}, size);
  }
};

inline constexpr float kDt = 1.0f / 60.0f;

class NavWorld : public ::testing::Test {
 protected:
  engine::World world{1};

  engine::GameObject* Box(const char* name, Vec3 center, Vec3 size, float yaw = 0.0f) {
    auto* o = world.Spawn(name);
    o->transform().SetPosition(center);
    o->transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
    o->AddComponent<TestBox>()->size = size;
    return o;
  }
  // A 20 x 20 m floor whose top is at y = 0, centred on the origin.
  void Floor(float width = 20.0f, float depth = 20.0f) { Box("Floor", {0, -0.5f, 0}, {width, 1, depth}); }

  engine::NavMeshAgent* Agent(const char* name, Vec3 at, float speed = 3.5f) {
    auto* o = world.Spawn(name);
    o->transform().SetPosition(at);
    auto* a = o->AddComponent<engine::NavMeshAgent>();
    a->speed = speed;
    return a;
  }
  engine::NavMeshObstacle* Obstacle(const char* name, Vec3 center, Vec3 size, float yaw = 0.0f) {
    auto* o = world.Spawn(name);
    o->transform().SetPosition(center);
    o->transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
    auto* ob = o->AddComponent<engine::NavMeshObstacle>();
    ob->size = size;
    return ob;
  }

  engine::NavigationSystem& nav() { return world.GetSystem<engine::NavigationSystem>(); }
  void Bake() { ASSERT_TRUE(nav().Bake()); }

  // Steps `seconds` of frames, calling `each` after every frame.
  void Run(float seconds, const std::function<void()>& each = {}) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      world.Step(kDt);
      if (each) each();
    }
  }
  // Steps until `done` or `seconds` pass; true if `done` became true.
  bool RunUntil(float seconds, const std::function<bool()>& done) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      world.Step(kDt);
      if (done()) return true;
    }
    return false;
  }
};

inline float FlatDistance(Vec3 a, Vec3 b) { return engine::Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

// True when the segment a-b passes within `margin` of the box footprint (x/z).
inline bool SegmentTouchesBox(Vec3 a, Vec3 b, Vec3 center, Vec3 size, float margin) {
  const int steps = 32;
  for (int i = 0; i <= steps; ++i) {
    const Vec3 p = engine::Lerp(a, b, static_cast<float>(i) / steps);
    if (std::fabs(p.x - center.x) < size.x * 0.5f + margin && std::fabs(p.z - center.z) < size.z * 0.5f + margin)
      return true;
  }
  return false;
}

}  // namespace navtest
