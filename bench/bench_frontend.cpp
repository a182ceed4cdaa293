// The front end's costs, headless, with no ad network (ads off):
//   BM_StartToMainMenu   program start (first scene "welcome") until the main
//                        menu shows, Continue pressed as soon as it appears;
//                        goal: at most 1.5 s. Counters give the game time the
//                        splash, its time-out and the SLOW loading take.
//   BM_FastSwitch        a FAST loading screen change: the time from the end
//                        of the simulated progress (the "Continue" step) to
//                        the new scene, in wall ms and frames; goal: at most
//                        300 ms beyond the simulated progress.
//   BM_FrontEndFrame     one frame of the main menu, layout and batch
//                        included; goal: at most 0.2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "engine/input/InputSystem.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/Session.h"
#include "game/ads/AdsManager.h"
#include "game/frontend/LoadingScreen.h"
#include "platform/device/Tools.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

// A fresh data folder with ads off (and the consent given when asked).
std::string FreshDataDir(bool agreed) {
  engine::ProcessState::ResetAll();
  const auto dir = std::filesystem::temp_directory_path() / ("ridora-bench-frontend-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::AppInfo::SetDataDir(dir.string());
  engine::Preferences::SetInt(game::AdsManager::kAdsPreference, 0);
  if (agreed) platform::Tools::isPrivacyAgree(true);
  engine::Preferences::Flush();
  return dir.string();
}

void Press(engine::World& world, const char* name) {
  engine::GameObject* o = world.Find(name);
  engine::Vec2 at;
  if (!o || !engine::EventSystem::Get(world).ScreenPointOf(*o, at)) return;
  auto& input = world.GetSystem<engine::InputSystem>();
  input.PressTouch(5, at);
  world.Step(kFrame);
  input.ReleaseTouch(5);
}

bool MenuShown(engine::World& world) {
  auto* screen = game::LoadingScreen::getInstance();
  return world.activeSceneName() == "main" && (!screen || !screen->gameObject().activeInHierarchy());
}

void BM_StartToMainMenu(benchmark::State& state) {
  const bool firstStart = state.range(0) == 1;
  double simSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string data = FreshDataDir(!firstStart);
    state.ResumeTiming();
    engine::AppOptions options;
    options.dataDir = data;
    options.seed = 1;
    options.seeded = true;
    engine::Application app(options);
    game::Session session;
    session.Attach(app);
    if (!app.Start()) {
      state.SkipWithError("the first scene did not load");
      return;
    }
    engine::World& world = app.world();
    for (int frame = 0; frame < 60 * 120 && !MenuShown(world); ++frame) {
      if (world.Find("privacy_agree_btn")) Press(world, "privacy_agree_btn");
      else if (world.Find("Continue") && world.activeSceneName() == "welcome" && !game::LoadingScreen::getInstance()->runningLoads())
        Press(world, "Continue");
      app.StepFrame(kFrame);
    }
    if (!MenuShown(world)) state.SkipWithError("the main menu never showed");
    simSeconds = world.time().realtimeSinceStartup;
  }
  state.counters["game_seconds"] = simSeconds;
}
BENCHMARK(BM_StartToMainMenu)->Arg(1)->Arg(0)->ArgName("first_start")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FastSwitch(benchmark::State& state) {
  const char* target = state.range(0) == 0 ? "pregame" : "game";
  double wallMs = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshDataDir(true);
    engine::AppOptions options;
    options.scene = "main";
    options.seeded = true;
    engine::Application app(options);
    game::Session session;
    session.Attach(app);
    app.Start();
    engine::World& world = app.world();
    app.StepFrame(kFrame);
    engine::LogCapture log;
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    game::LoadingScreen::Load(world, target, game::LoadingScreen::Mode::FAST, "main");
    while (!log.Contains("Continue") && world.time().time < 30.0f) app.StepFrame(kFrame);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    int n = 0;
    while (world.activeSceneName() != target && n < 600) {
      app.StepFrame(kFrame);
      ++n;
    }
    wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    frames = n;
    state.PauseTiming();
    if (world.activeSceneName() != target) state.SkipWithError("the scene never came");
    state.ResumeTiming();
  }
  state.counters["wall_ms_after_progress"] = wallMs;
  state.counters["frames_after_progress"] = frames;
}
BENCHMARK(BM_FastSwitch)->Arg(0)->Arg(1)->ArgName("to_game")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrontEndFrame(benchmark::State& state) {
  FreshDataDir(true);
  engine::AppOptions options;
  options.scene = "main";
  options.seeded = true;
  engine::Application app(options);
  game::Session session;
  session.Attach(app);
  app.Start();
  for (int i = 0; i < 10; ++i) app.StepFrame(kFrame);
  engine::UiBatch batch;
  auto& ui = engine::UiSystem::Get(app.world());
  for (auto _ : state) {
    app.StepFrame(kFrame);
    ui.BuildBatch(batch);
    benchmark::DoNotOptimize(batch.quadCount());
  }
  state.counters["quads"] = static_cast<double>(batch.quadCount());
}
BENCHMARK(BM_FrontEndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
