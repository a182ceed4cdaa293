// Frame time of the sandbox with and without the three animated character rigs
// standing in it, at 1280 x 720 offscreen with glFinish after every frame:
// the rigs should cost no measurable frame rate.
//
//   LP_NUM_THREADS=4 build/<dir>/bench/bench_rigs   (RIGS_ONLY=0, 1 or 2: just that one rig)

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

// CPU time of every thread of the process so far, in milliseconds.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void RunSandbox(benchmark::State& state, bool withRigs) {
  World world(1);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  world.LoadSceneNow("sandbox");
  if (withRigs) {
    const char* rigs[] = {"Characters/Ridora", "Characters/Grandpa", "Characters/Dog"};
    const char* walk[] = {"walk", "walk", "isWalking"};
    for (int i = 0; i < 3; ++i) {
      if (const char* only = std::getenv("RIGS_ONLY"); only && std::atoi(only) != i) continue;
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
  double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    world.Step(1.0f / 60);
    target.Draw(world);
    target.Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // All threads' work (the rasteriser's included) a frame: steadier than the
  // frame rate on a busy machine.
  state.counters["cpu_ms_per_frame"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}

void BM_SandboxFrame(benchmark::State& state) { RunSandbox(state, false); }
void BM_SandboxFrameWithThreeRigs(benchmark::State& state) { RunSandbox(state, true); }
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SandboxFrameWithThreeRigs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
