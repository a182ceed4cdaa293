// Frames of the chapter-1 scene "game" from the spawn point at 1280 x 720,
// drawn offscreen with glFinish after each, the world stepping at 60 Hz as in
// the game (the opponents walk, so shadow maps they cast into are redrawn):
// shadows off / low / high, antialiasing off / on. The differences between
// the variants are the cost of each pass.
//
//   LP_NUM_THREADS=4 build/<dir>/bench/bench_frame --benchmark_repetitions=3
//
// Counters: fps, main-pass draws and triangles, shadow-map draws per frame,
// work_ms (CPU time of all threads, llvmpipe's too, per frame), object_lights
// (the lights the drawn objects run, summed over them).
// Other busy processes on the machine lower the figures a lot (compare the
// minimum of a few repetitions).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/device/AppInfo.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/state/VariblesGlobal.h"

using namespace engine;

namespace {

OffscreenRenderer& Target() {
  static std::unique_ptr<OffscreenRenderer> target = [] {
    std::string error;
    auto t = OffscreenRenderer::Create(1280, 720, error);
    if (!t) {
      std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
      std::exit(1);
    }
    return t;
  }();
  return *target;
}

World& Game() {
  static std::unique_ptr<World> world = [] {
    Log::SetMinimumLevel(LogLevel::Error);
    ProcessState::ResetAll();
    game::VariblesGlobal::GameMode = 1;  // classic: the opponents walk
    auto w = std::make_unique<World>(1);
    w->SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
    AppInfo::SetScreenSize(1280, 720);
    w->LoadSceneNow("game");
    for (int i = 0; i < 120; ++i) w->Step(1.0f / 60.0f);
    return w;
  }();
  return *world;
}

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Arguments: shadow quality (0 off, 1 low, 2 high), antialiasing (0, 1), the
// world steps (1) or stands still (0: no shadow map is redrawn, what is left
// is the cost of reading the maps).
void BM_GameSpawnView(benchmark::State& state) {
  OffscreenRenderer& t = Target();
  World& w = Game();
  GraphicsOptions& g = GraphicsOptions::Current();
  g.shadows = static_cast<ShadowQuality>(state.range(0));
  g.antialiasing = state.range(1) != 0;
  for (int i = 0; i < 5; ++i) t.Draw(w);  // shaders and maps for this setting
  t.Finish();
  double draws = 0, shadowDraws = 0, triangles = 0, objectLights = 0;
  double work0 = ProcessCpuMs();
  for (auto _ : state) {
    if (state.range(2)) w.Step(1.0f / 60.0f);
    t.Draw(w);
    t.Finish();
    const RenderStats& s = t.renderer().stats();
    draws += s.drawCalls;
    shadowDraws += s.shadowDrawCalls;
    triangles += double(s.triangles);
    objectLights += double(s.objectLights);
  }
  double n = double(state.iterations());
  // CPU time of every thread (llvmpipe's included) per frame: the work, which
  // other busy processes do not change as much as the wall-clock time.
  state.counters["work_ms"] = (ProcessCpuMs() - work0) / n;
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["draws"] = draws / n;
  state.counters["triangles"] = triangles / n;
  state.counters["shadow_draws"] = shadowDraws / n;
  state.counters["object_lights"] = objectLights / n;  // lights run, summed over the objects drawn
}
BENCHMARK(BM_GameSpawnView)
    ->ArgNames({"shadows", "aa", "step"})
    ->Args({0, 0, 1})
    ->Args({0, 1, 1})
    ->Args({1, 0, 1})
    ->Args({2, 0, 1})
    ->Args({2, 1, 1})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The spawn view two seconds into the opening, with its interface: the blood
// splash over the screen and the black curtain over most of it. Argument 0:
// no interface; 1: the interface over the whole scene (1 - 0: what the
// interface costs); 2: as the window draws it, the scene only where the
// curtain leaves it showing.
void BM_GameSpawnViewWithInterface(benchmark::State& state) {
  OffscreenRenderer& t = Target();
  World& w = Game();
  GraphicsOptions& g = GraphicsOptions::Current();
  g.shadows = ShadowQuality::Low;
  g.antialiasing = true;
  UiSystem& ui = w.GetSystem<UiSystem>();
  for (int i = 0; i < 5; ++i) t.Draw(w);
  t.Finish();
  double work0 = ProcessCpuMs();
  for (auto _ : state) {
    if (state.range(0) == 2) {
      PixelRect shown = ui.SceneShown(t.width(), t.height());
      t.renderer().SetShownArea(shown.x, shown.y, shown.width, shown.height);
    }
    t.Draw(w);
    if (state.range(0)) ui.Render(t.width(), t.height());
    t.Finish();
  }
  state.counters["work_ms"] = (ProcessCpuMs() - work0) / double(state.iterations());
  state.counters["quads"] = double(ui.batch().quadCount());
}
BENCHMARK(BM_GameSpawnViewWithInterface)->ArgNames({"ui"})->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MinTime(2.0);

// The world step alone, to take off the figures above.
void BM_GameStepOnly(benchmark::State& state) {
  World& w = Game();
  for (auto _ : state) w.Step(1.0f / 60.0f);
}
BENCHMARK(BM_GameStepOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "4", 0);
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
