// Audio benchmarks.
// - The renderer's work for 32 voices with HRTF, the room reverb and half of
//   them muffled behind walls (goal: at most 3 % of one core, i.e. one 512-frame
//   buffer, 10.67 ms of sound, rendered in 0.32 ms or less).
// - Occlusion rays for 32 sources in the chapter-1 house, one frame's worth
//   (goal: 50 µs or less on the main thread).
// - Generating and mastering every clip of the library (goal: 300 ms or less).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/AudioQueries.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ReverbZone.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr int kVoices = 32;

void BM_Render32VoicesHrtfReverbOcclusion(benchmark::State& state) {
  AudioDevice::SetHrtf(true);
  World world(1);
  GameObject* cam = world.CreateObject("Camera");
  cam->AddComponent<Camera>();
  world.Register(cam);
  GameObject* room = world.CreateObject("Room");
  auto* zone = room->AddComponent<ReverbZone>();
  zone->preset = "corridor";
  zone->size = {40, 10, 40};
  world.Register(room);
  // Every other source is behind a wall.
  world.GetSystem<AudioSystem>().SetOcclusionQuery([](Vec3, Vec3 to, const GameObject&) { return to.x > 0; });
  auto names = ClipLibrary::Names();
  for (int k = 0; k < kVoices; ++k) {
    GameObject* o = world.CreateObject("Src");
    float a = 6.2831853f * static_cast<float>(k) / kVoices;
    o->transform().SetPosition({6 * std::cos(a), 0.5f * static_cast<float>(k % 3), 6 * std::sin(a)});
    auto* s = o->AddComponent<AudioSource>();
    s->clip = names[static_cast<size_t>(k) % names.size()];
    s->loop = true;
    s->spatial = true;
    s->pitch = 0.9f + 0.01f * static_cast<float>(k);
    s->maxDistance = 40;
    world.Register(o);
  }
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  if (world.GetSystem<AudioSystem>().voices().audibleVoiceCount() != kVoices) state.SkipWithError("voices missing");
  if (!AudioDevice::hrtfActive()) state.SkipWithError("HRTF is not active");
  constexpr int kFrames = 512;
  std::vector<float> buffer(2 * kFrames);
  for (auto _ : state) {
    AudioDevice::Render(buffer.data(), kFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetLabel("512 frames = 10.67 ms of output per iteration; share of a core = time / 10.67 ms");
}
BENCHMARK(BM_Render32VoicesHrtfReverbOcclusion)->Unit(benchmark::kMicrosecond);

void BM_OcclusionRays32(benchmark::State& state) {
  World world(1);
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  InstallAudioQueries(world);
  if (!world.LoadSceneNow("game")) {
    state.SkipWithError("scene game did not load");
    return;
  }
  world.Step(1.0f / 60);
  const Camera* camera = Camera::Active(world);
  Vec3 ear = camera ? camera->transform().position() : Vec3{0, 1.6f, 0};
  std::vector<Vec3> points;
  for (int k = 0; k < kVoices; ++k) {
    float a = 6.2831853f * static_cast<float>(k) / kVoices;
    float r = 3.0f + static_cast<float>(k % 8) * 2.5f;
    points.push_back(ear + Vec3{r * std::cos(a), static_cast<float>(k % 3) - 1.0f, r * std::sin(a)});
  }
  GameObject* source = world.CreateObject("Src");
  world.Register(source);
  const auto& query = world.GetSystem<AudioSystem>().occlusionQuery();
  int blocked = 0;
  for (auto _ : state) {
    blocked = 0;
    for (Vec3 p : points) blocked += query(ear, p, *source) ? 1 : 0;
    benchmark::DoNotOptimize(blocked);
  }
  state.SetLabel(std::to_string(blocked) + " of 32 sources behind walls; time = one frame's rays");
}
BENCHMARK(BM_OcclusionRays32)->Unit(benchmark::kMicrosecond);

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
