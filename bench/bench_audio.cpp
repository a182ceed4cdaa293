// Audio benchmarks.
// - The renderer's work for 32 voices with HRTF, the room reverb and half of
//   them muffled behind walls (goal: at most 3 % of one core, i.e. one
//   1024-frame buffer, 21.3 ms of sound, rendered in 0.64 ms or less).
//   BM_AudioThreadShareOfACore is the figure to quote: a thread pulls the mix
//   in real time, a buffer of the sound card's period every 21.3 ms, as its
//   callback does, for 10 s while the world runs at 60 frames a second with the
//   listener turning and the sources circling; its share of a core is the
//   thread's own CPU time (CLOCK_THREAD_CPUTIME_ID) over the wall time, so
//   other programs on the machine do not count. BM_Render32... renders buffers
//   back to back (for callgrind: instructions per buffer).
// - Occlusion rays for 32 sources in the chapter-1 house, one frame's worth
//   (goal: 50 µs or less on the main thread).
// - Generating and mastering every clip of the library (goal: 300 ms or less).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/app/AudioQueries.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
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
constexpr int kFrames = AudioOutput::kPeriodFrames;

// 32 looping 3D voices around the listener in a corridor's reverb, every other
// one behind a wall. False (with the reason set) when the scene is not as meant.
struct Scene {
  GameObject* camera = nullptr;
  std::vector<GameObject*> sources;
};

bool BuildVoices(World& world, benchmark::State& state, Scene* scene = nullptr) {
  AudioDevice::SetHrtf(true);
  GameObject* cam = world.CreateObject("Camera");
  if (scene) scene->camera = cam;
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
    if (scene) scene->sources.push_back(o);
  }
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  if (world.GetSystem<AudioSystem>().voices().audibleVoiceCount() != static_cast<size_t>(kVoices)) {
    state.SkipWithError("voices missing");
    return false;
  }
  if (!AudioDevice::hrtfActive()) {
    state.SkipWithError("HRTF is not active");
    return false;
  }
  return true;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_Render32VoicesHrtfReverbOcclusion(benchmark::State& state) {
  World world(1);
  if (!BuildVoices(world, state)) return;
  std::vector<float> buffer(2 * kFrames);
  for (auto _ : state) {
    AudioDevice::Render(buffer.data(), kFrames);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetLabel("1024 frames = 21.3 ms of output per iteration; share of a core = time / 21.3 ms");
}
BENCHMARK(BM_Render32VoicesHrtfReverbOcclusion)->Unit(benchmark::kMicrosecond);

void BM_AudioThreadShareOfACore(benchmark::State& state) {
  World world(1);
  Scene scene;
  if (!BuildVoices(world, state, &scene)) return;
  constexpr double kSeconds = 10.0;
  const auto period = std::chrono::nanoseconds(static_cast<long>(1e9 * kFrames / AudioDevice::kRate));
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::vector<double> perMix;
    double cpu = 0, wall = 0;
    std::thread mixer([&] {
      std::vector<float> buffer(2 * kFrames);
      perMix.reserve(static_cast<size_t>(kSeconds * AudioDevice::kRate / kFrames) + 16);
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadSeconds();
      auto next = start;
      while (!done.load()) {
        const double before = ThreadSeconds();
        AudioDevice::Render(buffer.data(), kFrames);
        perMix.push_back(ThreadSeconds() - before);
        benchmark::DoNotOptimize(buffer.data());
        next += period;
        std::this_thread::sleep_until(next);
      }
      cpu = ThreadSeconds() - cpuStart;
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    // The game's side: 60 frames a second, the listener turning, the sources circling.
    const auto begin = std::chrono::steady_clock::now();
    auto frame = begin;
    for (int i = 0; i < static_cast<int>(kSeconds * 60); ++i) {
      const float t = static_cast<float>(i) / 60.0f;
      scene.camera->transform().SetEulerAngles({0, 40.0f * t, 0});
      for (size_t k = 0; k < scene.sources.size(); ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kVoices + 0.3f * t;
        scene.sources[k]->transform().SetPosition({6 * std::cos(a), 0.5f * static_cast<float>(k % 3), 6 * std::sin(a)});
      }
      world.Step(1.0f / 60);
      frame += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(frame);
    }
    done = true;
    mixer.join();
    std::sort(perMix.begin(), perMix.end());
    const double mean = perMix.empty() ? 0 : cpu / static_cast<double>(perMix.size());
    state.SetIterationTime(wall);
    state.counters["share_of_core_%"] = wall > 0 ? 100.0 * cpu / wall : 0;
    state.counters["cpu_us_per_mix"] = 1e6 * mean;
    state.counters["p99_cpu_us_per_mix"] = perMix.empty() ? 0 : 1e6 * perMix[perMix.size() * 99 / 100];
    state.counters["mixes"] = static_cast<double>(perMix.size());
  }
  state.SetLabel("mixing thread's CPU time over 10 s of real-time mixing (goal: share <= 3 %)");
}
BENCHMARK(BM_AudioThreadShareOfACore)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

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
