// Interface frame cost: 200 widgets (150 pictures, 50 texts of 40 glyphs,
// 2,000 glyphs in all) laid out and batched. Goal: at most 1 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// A canvas with 200 widgets in a grid of 20 columns and 10 rows. `texts` points to components the
// world holds, so it is good only as long as `world` is.
struct Screen {
  engine::World world{1};
  std::vector<engine::Text*> texts;

  Screen() {
    engine::AppInfo::SetScreenSize(1920, 1080);
    engine::GameObject* canvas = world.Spawn("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* o = world.CreateObject("W" + std::to_string(i), &canvas->transform());
      auto* rt = o->AddComponent<engine::RectTransform>();
      // Column and row as fractions of the canvas: widget 47 is in column 7, row 2, so its anchor
      // is (0.35, 0.2).
      rt->anchorMin = rt->anchorMax = {static_cast<float>(i % 20) / 20.0f, static_cast<float>(i / 20) / 10.0f};
      rt->pivot = {0, 0};
      rt->sizeDelta = {90, 100};
      // One widget in four (3, 7, 11...) is a text, which gives 50 texts and 150 pictures.
      if (i % 4 == 3) {
        auto* t = o->AddComponent<engine::Text>();
        t->text = "Door locked now\nНужен ключ, иди. 鍵が必要です abxyzab";  // 40 glyphs with pixels
        t->fontSize = 14;
        texts.push_back(t);
      } else {
        // The odd numbers left here are 1, 5, 9..., so 50 pictures use "rounded" and 100 have no
        // sprite name.
        o->AddComponent<engine::Image>()->sprite = i % 2 ? "rounded" : "";
      }
      world.Register(o);
    }
    // Laid out once here, so the timed loops do not include the first layout.
    engine::UiSystem::Get(world).Layout();
  }
};

// Nothing changes between iterations, so this is the cost of a still interface. The batch is
// declared outside the loop and filled again each time.
void BM_InterfaceFrame(benchmark::State& state) {
  Screen s;
  engine::UiSystem& ui = engine::UiSystem::Get(s.world);
  engine::UiBatch batch;
  for (auto _ : state) {
    ui.Layout();
    ui.BuildBatch(batch);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["quads"] = static_cast<double>(batch.quadCount());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

// The same with every text changed each frame (a counter on every label).
void BM_InterfaceFrameAllTextsChanging(benchmark::State& state) {
  Screen s;
  engine::UiSystem& ui = engine::UiSystem::Get(s.world);
  engine::UiBatch batch;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The remainder keeps the counter to three digits at most, so the text stays about the same
    // length: frame 999 shows 999 and frame 1000 shows 0.
    for (engine::Text* t : s.texts) t->text = "Door locked\nНужен ключ. 鍵が必要 " + std::to_string(frame % 1000);
    ui.Layout();
    ui.BuildBatch(batch);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["quads"] = static_cast<double>(batch.quadCount());
}
BENCHMARK(BM_InterfaceFrameAllTextsChanging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
