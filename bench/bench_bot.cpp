// The headless chapter-1 frame in Classic with the walkthrough bot playing
// the car route, its perception on (what it sees and hears of the
// opponents, every frame); and the perception alone.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/anim/SculptedBody.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"
#include "game/walkthrough/BotSenses.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughRoute.h"

namespace {

// Where the opponents' figures are kept between the benchmark's worlds, as the
// game keeps them in its data folder (its session meshes them while the menus
// show, never in a frame of the level).
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("ridora-bench-bot-" + std::to_string(::getpid()));
  ScratchFolder() { std::filesystem::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
std::string FigureFolder() {
  static const ScratchFolder folder;
  return folder.path.string();
}

std::unique_ptr<engine::World> ChapterOne() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::ProcessState::ResetAll();
  engine::SculptedBody::SetCacheFolder(FigureFolder());
  game::VariblesGlobal::GameMode = 1;
  auto world = std::make_unique<engine::World>(3);
  world->SetResources(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  world->LoadSceneNow("game");
  return world;
}

// What the game's session makes before the level, made once before anything
// is timed: the figures (a first frame meshes them) and the generated sounds.
void PrepareLikeTheSession() {
  ChapterOne()->Step(1.0f / 60.0f);
  engine::ClipLibrary::GenerateAll();
}

// Frames of the first minute of the car route, the bot keeping out of Ridora's way.
void BM_ClassicFrameWithTheBot(benchmark::State& state) {
  PrepareLikeTheSession();
  auto world = ChapterOne();
  game::WalkthroughRoute route;
  std::string error;
  game::LoadWalkthroughRoute(std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json", route, error);
  world->GetSystem<game::Walkthrough>().Begin(route, false);
  int frames = 0;
  for (auto _ : state) {
    world->Step(1.0f / 60.0f);
    if (++frames == 3600) {  // a fresh start every minute
      state.PauseTiming();
      world = ChapterOne();
      world->GetSystem<game::Walkthrough>().Begin(route, false);
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ClassicFrameWithTheBot)->Unit(benchmark::kMicrosecond)->Iterations(7200);

// What the bot senses of the opponents, once.
void BM_BotSenses(benchmark::State& state) {
  auto world = ChapterOne();
  for (int i = 0; i < 60; ++i) world->Step(1.0f / 60.0f);
  game::BotSenses senses(*world);
  engine::GameObject* player = world->Find("FPSController");
  for (auto _ : state) benchmark::DoNotOptimize(senses.Sense(*player));
}
BENCHMARK(BM_BotSenses)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
