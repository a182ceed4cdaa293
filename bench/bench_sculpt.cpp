// Sculpting the characters' bodies: the time to mesh each figure from its
// parts (done once per process, then cached), its triangles and draws, and
// the per-frame cost of moving its vertices with the bones.
//
//   build/<dir>/bench/bench_sculpt

#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/anim/SculptedBody.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/sculpt/FigureFile.h"

using namespace engine;

namespace {

// The benchmark argument is an index into this list, so the DenseRange(0, 2) of each benchmark
// below must change with its length.
const char* const kFigures[] = {"Characters/Ridora", "Characters/Grandpa", "Characters/Dog"};

// Calls Sculpt directly, so each iteration meshes the figure anew, whatever SculptedBody has
// cached. figure() is set by SculptedBody::Start, which is why the world is stepped once before
// the body is checked.
void BM_SculptFigure(benchmark::State& state) {
  const char* resource = kFigures[state.range(0)];
  World world(3);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* o = world.Instantiate(resource);
  world.Step(1.0f / 60);
  auto* body = o ? o->GetComponent<SculptedBody>() : nullptr;
  if (!body || !body->figure()) {
    state.SkipWithError("no sculpted body");
    return;
  }
  // The model is built before the loop, so the time covers the meshing alone and not the walk over
  // the rig's bones.
  SdfModel model = body->BuildModel();
  SculptOptions options;
  options.cellSize = body->cellSize;
  options.triangleBudget = static_cast<size_t>(body->triangleBudget);
  options.farTriangleBudget = static_cast<size_t>(body->farTriangleBudget);
  // Overwritten by every iteration: the counters, the two millisecond figures among them, describe
  // the last run and are not averages.
  size_t triangles = 0, extracted = 0, materials = 0, farTriangles = 0;
  double extractMs = 0, simplifyMs = 0;
  for (auto _ : state) {
    SculptedFigure f = Sculpt(model, options);
    triangles = f.surface.triangleCount();
    farTriangles = f.farSurface.triangleCount();
    materials = f.pieces.size();
    extracted = f.extractedTriangles;
    extractMs = f.extractMilliseconds;
    simplifyMs = f.simplifyMilliseconds;
    benchmark::DoNotOptimize(f);
  }
  state.SetLabel(resource);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["far_triangles"] = static_cast<double>(farTriangles);
  state.counters["materials"] = static_cast<double>(materials);
  // Counts the renderers Start made, one for each non-empty group (matte, shiny), so it is at most
  // 2 however many materials there are.
  state.counters["draws"] = static_cast<double>(body->renderers().size());
  state.counters["extracted"] = static_cast<double>(extracted);
  state.counters["extract_ms"] = extractMs;
  state.counters["simplify_ms"] = simplifyMs;
}
BENCHMARK(BM_SculptFigure)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Reading a figure kept in the cache folder instead of meshing it.
void BM_ReadFigure(benchmark::State& state) {
  const char* resource = kFigures[state.range(0)];
  World world(3);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* o = world.Instantiate(resource);
  world.Step(1.0f / 60);
  auto* body = o ? o->GetComponent<SculptedBody>() : nullptr;
  if (!body || !body->figure()) {
    state.SkipWithError("no sculpted body");
    return;
  }
  // The argument is part of the name, so each figure has its own file: argument 1 gives
  // /tmp/bench_sculpt_1.bin. The same key, "bench", goes to SaveFigure and LoadFigure.
  std::string path = "/tmp/bench_sculpt_" + std::to_string(state.range(0)) + ".bin", error;
  if (!SaveFigure(path, "bench", *body->figure(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    // A new figure for each read, so no iteration starts with the data of the one before.
    SculptedFigure f;
    benchmark::DoNotOptimize(LoadFigure(path, "bench", f));
  }
  std::remove(path.c_str());
  state.SetLabel(resource);
}
BENCHMARK(BM_ReadFigure)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The world is not stepped inside the loop, so neither the animator nor PoseRig is part of the
// time.
void BM_DeformFigure(benchmark::State& state) {
  World world(3);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* o = world.Instantiate(kFigures[state.range(0)]);
  world.Step(1.0f / 60);
  auto* body = o ? o->GetComponent<SculptedBody>() : nullptr;
  if (!body || !body->figure()) {
    state.SkipWithError("no sculpted body");
    return;
  }
  for (auto _ : state) body->Deform();
}
BENCHMARK(BM_DeformFigure)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
