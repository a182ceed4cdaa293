// The chapter-1 car walkthrough for seeds 1 to 20 in Ghost mode: how many
// complete, and the cost of a run (wall time, per frame). A run that does not
// complete is reported with its failing step on stderr.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "game/walkthrough/WalkthroughRun.h"

namespace {

void BM_GameCarWalkthrough(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const std::string route = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json";
  const int seed = static_cast<int>(state.range(0));
  game::WalkthroughRunResult r;
  for (auto _ : state) {
    engine::ProcessState::ResetAll();
    // a fresh save folder per run: the recorded level must come from this run
    const std::string data = "/tmp/ridora-bench-walkthrough-" + std::to_string(seed);
    std::filesystem::remove_all(data);
    r = game::RunHeadless({"--scene", "game", "--mode", "ghost", "--seed", std::to_string(seed), "--walkthrough",
                           route, "--data-dir", data});
    std::filesystem::remove_all(data);
  }
  const bool ok = r.completed && r.scene == "final" && r.level >= 1 && r.achievement1 == 1;
  if (!ok) std::fprintf(stderr, "seed %d: scene %s, %s\n", seed, r.scene.c_str(), r.walkthrough.c_str());
  state.counters["completed"] = ok ? 1 : 0;
  state.counters["sim_s"] = r.simSeconds;
  state.counters["wall_ms"] = r.wallMs;
  state.counters["ms_per_frame"] = r.frames ? r.wallMs / static_cast<double>(r.frames) : 0.0;
}
BENCHMARK(BM_GameCarWalkthrough)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
