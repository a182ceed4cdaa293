// Frame time of the sandbox with and without the three animated character rigs
// standing in it, at 1280 x 720 offscreen with glFinish after every frame:
// the rigs should cost no measurable frame rate.
//
//   LP_NUM_THREADS=4 build/<dir>/bench/bench_rigs

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/content/ContentLoader.h"
#include "engine/core/Animator.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

OffscreenRenderer& Target() {
  static std::unique_ptr<OffscreenRenderer> target = [] {
    std::string error;
    auto t = OffscreenRenderer::Create(1280, 720, error);
    if (!t) {
      std::fprintf(stderr, "bench_rigs: %s\n", error.c_str());
      std::exit(1);
    }
    return t;
  }();
  return *target;
}

void RunSandbox(benchmark::State& state, bool withRigs) {
  World world(1);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  world.LoadSceneNow("sandbox");
  if (withRigs) {
    const char* rigs[] = {"Characters/Ridora", "Characters/Grandpa", "Characters/Dog"};
    const char* walk[] = {"walk", "walk", "isWalking"};
    for (int i = 0; i < 3; ++i) {
      GameObject* o = world.Instantiate(rigs[i], Vec3{-1.5f + 1.5f * static_cast<float>(i), 0, 1}, Quat::Euler(0, 180, 0));
      o->AddComponent<Animator>()->SetBool(walk[i], true);
    }
  }
  OffscreenRenderer& target = Target();
  for (int i = 0; i < 5; ++i) {
    world.Step(1.0f / 60);
    target.Draw(world);
  }
  target.Finish();
  for (auto _ : state) {
    world.Step(1.0f / 60);
    target.Draw(world);
    target.Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SandboxFrame(benchmark::State& state) { RunSandbox(state, false); }
void BM_SandboxFrameWithThreeRigs(benchmark::State& state) { RunSandbox(state, true); }
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SandboxFrameWithThreeRigs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
