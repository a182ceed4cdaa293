// The chapter scenes "game" and "game2": loading each with its navigation
// bake, and one headless frame of it in Classic mode (opponents looking and
// walking, the player idle at the spawn point).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "game/state/VariblesGlobal.h"

namespace {

constexpr int kClassic = 1;  // GameMode: 0 ghost, 1 classic, 2 hard, 3 easy

std::unique_ptr<engine::World> LoadGame(const char* scene) {
  auto world = std::make_unique<engine::World>(1);
  world->SetResources(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  world->LoadSceneNow(scene);
  return world;
}

// Reading the scene and its prefabs, building the objects and baking the
// navigation mesh (bake_ms: the bake alone).
void BM_GameLoadWithBake(benchmark::State& state, const char* scene) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  double bakeMs = 0;
  for (auto _ : state) {
    engine::ProcessState::ResetAll();
    auto world = LoadGame(scene);
    auto& nav = world->GetSystem<engine::NavigationSystem>();
    if (!nav.hasNavMesh()) {
      state.SkipWithError("the scene did not load or has no navigation mesh (see the log)");
      break;  // timing calls after an error abort the benchmark program
    }
    bakeMs = nav.lastBakeMilliseconds();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["bake_ms"] = bakeMs;
}
BENCHMARK_CAPTURE(BM_GameLoadWithBake, game, "game")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_GameLoadWithBake, game2, "game2")->Unit(benchmark::kMillisecond)->Iterations(5);

// One 60 Hz frame of the level in Classic mode, after ten seconds of play.
void BM_GameClassicFrame(benchmark::State& state, const char* scene) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::ProcessState::ResetAll();
  game::VariblesGlobal::GameMode = kClassic;
  auto world = LoadGame(scene);
  for (int i = 0; i < 600; ++i) world->Step(1.0f / 60.0f);
  for (auto _ : state) world->Step(1.0f / 60.0f);
  world.reset();
  engine::ProcessState::ResetAll();
}
BENCHMARK_CAPTURE(BM_GameClassicFrame, game, "game")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameClassicFrame, game2, "game2")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
