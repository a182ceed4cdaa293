// Audio benchmarks: mixing 32 voices at 48 kHz (goal: at most 2 % of one core,
// i.e. one second of output mixed in 20 ms or less) and generating every clip
// of the library (goal: 300 ms or less).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

// 32 voices of real clips, mixed in 512-frame device buffers.
void BM_Mix32Voices(benchmark::State& state) {
  Mixer mixer(48000);
  auto names = ClipLibrary::Names();
  for (int k = 0; k < 32; ++k) {
    auto clip = ClipLibrary::Get(names[static_cast<size_t>(k) % names.size()]);
    mixer.Start({clip, {0.3f, 0.2f}, 0.9f + 0.01f * k, true, 0.0});
  }
  constexpr int kFrames = 512;
  std::vector<float> buffer(2 * kFrames);
  for (auto _ : state) {
    mixer.Render(buffer.data(), kFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
  // Each buffer is 10.7 ms of sound: the share of one core is the time per
  // iteration divided by that (items_per_second / 48000 = real-time factor).
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetLabel("512 frames = 10.67 ms of output per iteration");
}
BENCHMARK(BM_Mix32Voices);

void BM_GenerateAllClips(benchmark::State& state) {
  for (auto _ : state) {
    ClipLibrary::ClearCache();
    ClipLibrary::GenerateAll();
  }
  state.SetLabel(std::to_string(ClipLibrary::Names().size()) + " clips");
}
BENCHMARK(BM_GenerateAllClips)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
