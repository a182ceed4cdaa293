// Frames per second of the renderer at 1280 x 720 on a stress scene: 2,000
// boxes (about 24k triangles) lit by 8 lights, with fog, drawn offscreen with
// glFinish after every frame so the time is the real drawing time.
//
//   LP_NUM_THREADS=4 build/<dir>/bench/bench_render
//
// Without a display the offscreen (EGL) video driver is used. Counters: fps
// (frames per wall-clock second, the goal is 60), triangles and draws of the
// last frame, visible mesh renderers and lights in use. BM_StressSceneSubmit
// times the calling thread only (gathering, culling, uploads and the driver's
// vertex work), without waiting for the pixels. Build in Release for figures;
// other busy processes on the machine lower them a lot.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kColumns = 50, kRows = 40;  // 2,000 boxes

OffscreenRenderer& Target() {
  static std::unique_ptr<OffscreenRenderer> target = [] {
    std::string error;
    auto t = OffscreenRenderer::Create(kWidth, kHeight, error);
    if (!t) {
      std::fprintf(stderr, "bench_render: %s\n", error.c_str());
      std::exit(1);
    }
    return t;
  }();
  return *target;
}

const char* const kTextures[] = {"wood", "plaster", "brick", "tiles", "", "metal", "concrete", "wallpaper"};

void BuildStressScene(World& w) {
  GameObject* cam = w.Spawn("Camera");
  cam->transform().SetPosition({0, 14, -42});
  cam->transform().LookAt({0, 0, 5});
  cam->AddComponent<Camera>()->farClipPlane = 200;

  auto* settings = w.Spawn("Settings")->AddComponent<RenderSettings>();
  settings->ambientColor = {0.15f, 0.15f, 0.18f, 1};
  settings->fogColor = {0.05f, 0.05f, 0.07f, 1};
  settings->fogDensity = 0.015f;

  Random& rnd = w.random();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      GameObject* o = w.Spawn("Box");
      float h = rnd.Range(0.5f, 3.0f);
      o->transform().SetPosition({(float(c) - kColumns / 2.0f) * 1.5f, h * 0.5f, (float(r) - kRows / 2.0f) * 1.5f});
      o->transform().SetLocalScale({rnd.Range(0.6f, 1.3f), h, rnd.Range(0.6f, 1.3f)});
      o->transform().SetLocalEulerAngles({0, rnd.Range(0.0f, 90.0f), 0});
      auto* mr = o->AddComponent<MeshRenderer>();
      mr->material.color = {rnd.Range(0.3f, 1.0f), rnd.Range(0.3f, 1.0f), rnd.Range(0.3f, 1.0f), 1};
      mr->material.texture = kTextures[(r * kColumns + c) % 8];
    }
  auto* floor = w.Spawn("Floor")->AddComponent<MeshRenderer>();
  floor->mesh = "plane";
  floor->transform().SetLocalScale({10, 1, 8});
  floor->material.texture = "planks";

  auto light = [&](LightType kind, Vec3 pos, Vec3 look, Color col, float range) {
    GameObject* o = w.Spawn("Light");
    o->transform().SetPosition(pos);
    o->transform().LookAt(look);
    auto* l = o->AddComponent<Light>();
    l->SetKind(kind);
    l->color = col;
    l->range = range;
    l->spotAngle = 60;
    l->intensity = 1.2f;
  };
  light(LightType::Directional, {0, 20, -20}, {0, 0, 0}, {0.5f, 0.5f, 0.6f, 1}, 0);
  light(LightType::Point, {-20, 3, -10}, {0, 0, 0}, {1, 0.4f, 0.3f, 1}, 18);
  light(LightType::Point, {20, 3, -10}, {0, 0, 0}, {0.3f, 1, 0.4f, 1}, 18);
  light(LightType::Point, {-20, 3, 15}, {0, 0, 0}, {0.3f, 0.4f, 1, 1}, 18);
  light(LightType::Point, {20, 3, 15}, {0, 0, 0}, {1, 1, 0.4f, 1}, 18);
  light(LightType::Spot, {0, 10, -15}, {0, 0, -5}, {1, 1, 1, 1}, 25);
  light(LightType::Spot, {-10, 10, 5}, {-10, 0, 10}, {1, 0.8f, 0.6f, 1}, 25);
  light(LightType::Spot, {10, 10, 5}, {10, 0, 10}, {0.6f, 0.8f, 1, 1}, 25);
}

// A few frames first: shaders for the scene's light count compile on first use.
void WarmUp(OffscreenRenderer& t, World& w) {
  for (int i = 0; i < 3; ++i) t.Draw(w);
  t.Finish();
}

void ReportCounters(benchmark::State& state, OffscreenRenderer& t) {
  const RenderStats& s = t.renderer().stats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = double(s.triangles);
  state.counters["draws"] = s.drawCalls;
  state.counters["visible"] = s.instances;
  state.counters["lights"] = s.lights;
}

// Everything still: the usual case for a house.
void BM_StressScene(benchmark::State& state) {
  OffscreenRenderer& t = Target();
  World w(7);
  BuildStressScene(w);
  WarmUp(t, w);
  for (auto _ : state) {
    t.Draw(w);
    t.Finish();
  }
  ReportCounters(state, t);
}
BENCHMARK(BM_StressScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// One box in ten moves every frame, and the world steps as in the game.
void BM_StressSceneMoving(benchmark::State& state) {
  OffscreenRenderer& t = Target();
  World w(7);
  BuildStressScene(w);
  WarmUp(t, w);
  std::vector<Transform*> movers;
  auto all = w.FindComponents<MeshRenderer>();
  for (size_t i = 0; i < all.size(); i += 10) movers.push_back(&all[i]->transform());
  float phase = 0;
  for (auto _ : state) {
    phase += 0.016f;
    for (Transform* m : movers) m->Rotate({0, 1, 0}, 2.0f);
    w.Step(1.0f / 60);
    t.Draw(w);
    t.Finish();
  }
  ReportCounters(state, t);
}
BENCHMARK(BM_StressSceneMoving)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU side only: gathering, culling and uploading without waiting for the pixels.
void BM_StressSceneSubmit(benchmark::State& state) {
  OffscreenRenderer& t = Target();
  World w(7);
  BuildStressScene(w);
  WarmUp(t, w);
  for (auto _ : state) {
    t.Draw(w);
    state.PauseTiming();
    t.Finish();
    state.ResumeTiming();
  }
  ReportCounters(state, t);
}
BENCHMARK(BM_StressSceneSubmit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "4", 0);  // the figure the goal is set for; an explicit value wins
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
