// Navigation speed: baking a furnished 60 x 60 m scene, one frame of ten
// walking agents, and a path query across the scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using engine::Vec3;

// Feeds one box to the navigation bake without a collider or a mesh. Set size before Bake, since
// the triangles come from the size and transform held at that time.
class BenchBox : public engine::Component, public engine::StaticGeometrySource {
 public:
  Vec3 size{1, 1, 1};
  bool ContributesToNavigation() const override { return true; }
  void AppendTriangles(engine::TriangleSoup& soup) const override {
    // The empty offset centres the box on its transform, so the owner has to be raised by half the
    // height to stand on the floor.
    soup.AddBox(transform().localToWorldMatrix(), {}, size);
  }
};

// A 60 x 60 m floor with 300 boxes of furniture to room size, turned at random.
void BuildScene(engine::World& world) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  auto* floor = world.Spawn("Floor");
  // Centred at -0.5 and 1 m high, the floor has its top at y = 0, the height RandomMeshPoint
  // samples at.
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BenchBox>()->size = {60, 1, 60};
  engine::Random& r = world.random();
  for (int i = 0; i < 300; ++i) {
    auto* o = world.Spawn("Box");
    const Vec3 size{r.Range(0.4f, 3.0f), r.Range(0.3f, 2.5f), r.Range(0.4f, 3.0f)};
    // A box 2 m high gets its centre at y = 1. Braced arguments are evaluated left to right, so
    // the random draws keep a fixed order and seed 7 repeats the same layout.
    o->transform().SetPosition({r.Range(-28.0f, 28.0f), size.y * 0.5f, r.Range(-28.0f, 28.0f)});
    o->transform().SetRotation(engine::Quat::Euler(0, r.Range(0.0f, 360.0f), 0));
    o->AddComponent<BenchBox>()->size = size;
  }
}

// Draws points on the floor until one lies within 0.5 m of the mesh, rejecting those deep inside
// furniture. Call it only after a successful Bake: without a mesh no draw succeeds and the loop
// does not end.
Vec3 RandomMeshPoint(engine::World& world, engine::NavigationSystem& nav) {
  Vec3 hit;
  for (;;) {
    const Vec3 p{world.random().Range(-27.0f, 27.0f), 0, world.random().Range(-27.0f, 27.0f)};
    if (nav.SamplePosition(p, 0.5f, hit)) return hit;
  }
}

void BM_Bake60x60With300Boxes(benchmark::State& state) {
  engine::World world(7);
  BuildScene(world);
  auto& nav = world.GetSystem<engine::NavigationSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_Bake60x60With300Boxes)->Unit(benchmark::kMillisecond);

void BM_TenAgentsUpdate(benchmark::State& state) {
  engine::World world(7);
  BuildScene(world);
  auto& nav = world.GetSystem<engine::NavigationSystem>();
  nav.Bake();
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < 10; ++i) {
    auto* o = world.Spawn("Agent");
    o->transform().SetPosition(RandomMeshPoint(world, nav));
    agents.push_back(o->AddComponent<engine::NavMeshAgent>());
    agents.back()->SetDestination(RandomMeshPoint(world, nav));
  }
  world.Step(1.0f / 60.0f);  // sets the frame time the update uses
  long retargets = 0;
  for (auto _ : state) {
    // Called directly rather than through World::Step, so the rest of the world's frame stays out
    // of the figure.
    nav.Update();
    for (auto* a : agents)
      if (a->velocity().SqrLength() < 1e-6f) {  // arrived: walk on elsewhere
        // Choosing a new target is timed too; the retargets counter shows how often that happened.
        a->SetDestination(RandomMeshPoint(world, nav));
        ++retargets;
      }
  }
  state.counters["retargets"] = static_cast<double>(retargets);
}
BENCHMARK(BM_TenAgentsUpdate)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossTheScene(benchmark::State& state) {
  engine::World world(7);
  BuildScene(world);
  auto& nav = world.GetSystem<engine::NavigationSystem>();
  nav.Bake();
  Vec3 a, b;
  // Furniture may cover the exact corner, so the search reaches 3 m to find mesh nearby.
  nav.SamplePosition({-27, 0, -27}, 3.0f, a);
  nav.SamplePosition({27, 0, 27}, 3.0f, b);
  std::vector<Vec3> corners;
  for (auto _ : state) benchmark::DoNotOptimize(nav.CalculatePath(a, b, corners));
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_PathAcrossTheScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
