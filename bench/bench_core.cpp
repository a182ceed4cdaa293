// Engine core benchmarks: a frame of a large scene, loading a large scene from
// JSON, and instantiating and destroying a prefab.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Measures the engine on content generated into the temp folder, so the figures do not depend on
// the game's own scenes. MakeContent writes the JSON, a ContentLoader reads it back into a World,
// and this small behaviour gives the update loop work to do. Each benchmark writes its files
// before it builds a world on them.
struct Spinner : Behaviour {
  float speed = 30;
  void Update() override { transform().SetLocalRotation(transform().localRotation() * Quat::AngleAxis(speed * deltaTime(), Vec3::Up())); }
};
// The JSON written by MakeContent refers to this field as "speed", so the two spellings must stay
// the same.
ENGINE_REGISTER_COMPONENT(Spinner, [](Fields<Spinner>& f) { f.Add("speed", &Spinner::speed); });

// A scratch content folder: a scene of `objects` objects, every tenth with a behaviour, and a 20-object prefab.
fs::path MakeContent(int objects) {
  // The folder is named after the count, so both 5000-object benchmarks write and read the same
  // one.
  fs::path dir = fs::temp_directory_path() / ("ridora-bench-core-" + std::to_string(objects));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "resources/Bench");
  std::ofstream scene(dir / "scenes/big.json");
  scene << "{\"objects\": [";
  // Each group is one parent and nine children, so 5000 gives 500 groups. A count that is not a
  // multiple of ten rounds down: 25 gives 20 objects.
  for (int i = 0; i < objects / 10; ++i) {
    // Groups fill rows of 70: group 75 lands at x 5, z 1 with speed 50. Every seventh group has
    // speed 0 but still runs Update.
    scene << (i ? "," : "") << "{\"name\": \"Group" << i << "\", \"position\": [" << i % 70 << ", 0, " << i / 70
          << "], \"components\": [{\"type\": \"Spinner\", \"speed\": " << (i % 7) * 10 << "}], \"children\": [";
    for (int k = 0; k < 9; ++k)
      scene << (k ? "," : "") << "{\"name\": \"Part" << k << "\", \"position\": [0, " << k * 0.1 << ", 0], \"scale\": 0.5}";
    scene << "]}";
  }
  scene << "]}";
  std::ofstream prefab(dir / "resources/Bench/Twenty.json");
  prefab << "{\"object\": {\"name\": \"Twenty\", \"components\": [{\"type\": \"Spinner\"}], \"children\": [";
  for (int k = 0; k < 19; ++k) prefab << (k ? "," : "") << "{\"name\": \"C" << k << "\", \"position\": [0, " << k << ", 0]}";
  prefab << "]}}";
  return dir;
}

void BM_FrameStep5000Objects500Behaviours(benchmark::State& state) {
  fs::path dir = MakeContent(5000);
  World world(1);
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  world.LoadSceneNow("big");
  // One step outside the timed loop keeps first-frame work out of the result.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_FrameStep5000Objects500Behaviours)->Unit(benchmark::kMicrosecond);

void BM_LoadScene5000ObjectsFromJson(benchmark::State& state) {
  fs::path dir = MakeContent(5000);
  for (auto _ : state) {
    World world(1);
    // A new loader each time means nothing it holds carries over to the next load. The world's
    // destruction at the end of the iteration is timed too.
    auto loader = std::make_shared<ContentLoader>(dir.string());
    world.SetResources(loader);
    world.LoadSceneNow("big");
    benchmark::DoNotOptimize(world.objectCount());
  }
}
BENCHMARK(BM_LoadScene5000ObjectsFromJson)->Unit(benchmark::kMillisecond);

void BM_InstantiateAndDestroy20ObjectPrefab(benchmark::State& state) {
  fs::path dir = MakeContent(10);
  World world(1);
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  world.LoadSceneNow("big");
  world.DestroyImmediate(world.Instantiate("Bench/Twenty"));  // warms the prefab cache
  for (auto _ : state) {
    GameObject* o = world.Instantiate("Bench/Twenty");
    // Destroyed within the iteration, so objects do not pile up as the count of iterations grows.
    world.DestroyImmediate(o);
  }
}
BENCHMARK(BM_InstantiateAndDestroy20ObjectPrefab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
