// The chapter-2 walkthroughs, over the bridge and by canoe, for seeds 1 to 20
// in Ghost mode: how many complete, and the cost of a run. A run that does not
// complete is reported with its failing step on stderr.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "game/walkthrough/WalkthroughRun.h"

namespace {

void Run(benchmark::State& state, const char* route, int achievement) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const std::string path = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/" + route;
  const int seed = static_cast<int>(state.range(0));
  game::WalkthroughRunResult r;
  for (auto _ : state) {
    engine::ProcessState::ResetAll();
    const std::string data = "/tmp/ridora-bench-walkthrough2-" + std::to_string(seed);
    std::filesystem::remove_all(data);
    r = game::RunHeadless({"--scene", "game2", "--mode", "ghost", "--seed", std::to_string(seed), "--walkthrough",
                           path, "--data-dir", data});
    std::filesystem::remove_all(data);
  }
  const int got = achievement == 2 ? r.achievement2 : r.achievement3;
  const bool ok = r.completed && r.scene == "final2" && r.level == 2 && got == 1;
  if (!ok) std::fprintf(stderr, "%s seed %d: scene %s, %s\n", route, seed, r.scene.c_str(), r.walkthrough.c_str());
  state.counters["completed"] = ok ? 1 : 0;
  state.counters["sim_s"] = r.simSeconds;
  state.counters["wall_ms"] = r.wallMs;
  state.counters["ms_per_frame"] = r.frames ? r.wallMs / static_cast<double>(r.frames) : 0.0;
}

void BM_Game2BridgeWalkthrough(benchmark::State& state) { Run(state, "game2-bridge.json", 2); }
void BM_Game2CanoeWalkthrough(benchmark::State& state) { Run(state, "game2-canoe.json", 3); }
BENCHMARK(BM_Game2BridgeWalkthrough)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Game2CanoeWalkthrough)->DenseRange(1, 20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
