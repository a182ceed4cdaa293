// The chapter-1 scene "game": loading it with its navigation bake, and one
// headless frame of it in Classic mode (opponents looking and walking, the
// player idle at the spawn point).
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

std::unique_ptr<engine::World> LoadGame() {
  auto world = std::make_unique<engine::World>(1);
  world->SetResources(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  world->LoadSceneNow("game");
  return world;
}

// Reading the scene and its prefabs, building the objects and baking the
// navigation mesh (bake_ms: the bake alone).
void BM_GameLoadWithBake(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  double bakeMs = 0;
  for (auto _ : state) {
    engine::ProcessState::ResetAll();
    auto world = LoadGame();
    auto& nav = world->GetSystem<engine::NavigationSystem>();
    if (!nav.hasNavMesh()) state.SkipWithError("scene \"game\" has no navigation mesh");
    bakeMs = nav.lastBakeMilliseconds();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["bake_ms"] = bakeMs;
}
BENCHMARK(BM_GameLoadWithBake)->Unit(benchmark::kMillisecond)->Iterations(5);

// One 60 Hz frame of the level in Classic mode, after ten seconds of play.
void BM_GameClassicFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::ProcessState::ResetAll();
  game::VariblesGlobal::GameMode = kClassic;
  auto world = LoadGame();
  for (int i = 0; i < 600; ++i) world->Step(1.0f / 60.0f);
  for (auto _ : state) world->Step(1.0f / 60.0f);
  world.reset();
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_GameClassicFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
