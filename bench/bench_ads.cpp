// The ad code's costs:
//   BM_AdsFrame            one frame of a world holding only the ad manager on
//                          the house network, configured and loaded (goal for
//                          the manager and adapters: 10 us a frame; compare
//                          BM_EmptyFrame, the world's own cost)
//   BM_PacedRequest        an interstitial request that the pacing skips
//   BM_ConfigFromLoopback  the configuration fetched from python3 -m http.server
//                          on 127.0.0.1 and parsed, handlers called (goal 20 ms)
//   BM_InterstitialFrames  chapter 1 drawn offscreen at 1280 x 720 while an
//                          interstitial is shown, counted down and closed;
//                          counters: max_ms, the longest frame of the sequence
//                          (goal: none over 25 ms), show_frame_ms and
//                          close_frame_ms, ad_mean_ms and ad_slow_pct (frames
//                          over 25 ms per hundred), and the same for as many
//                          frames of the level without the ad (base_*)
//
//   build/release/bench/bench_ads
//   RIDORA_ADS_SHOTS=folder build/release/bench/bench_ads --benchmark_filter=Interstitial
//     also writes views.png (banner and medium rectangle over the level) and
//     interstitial.png into the folder, to look at them.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsAdmob.h"
#include "game/ads/AdsManager.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/device/Tools.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<engine::World> NewWorld() {
  auto world = std::make_unique<engine::World>(1);
  world->SetResources(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  return world;
}

// Steps until the manager's AdMob interstitial is loaded (packaged configuration).
bool LoadAds(engine::World& world) {
  world.Spawn("AdsManager")->AddComponent<game::AdsManager>();
  auto end = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < end) {
    world.Step(1.0f / 60.0f);
    auto* m = game::AdsManager::getInstance();
    if (m && m->admob && m->admob->isLoadedInter) return true;
  }
  return false;
}

void BM_EmptyFrame(benchmark::State& state) {
  auto world = NewWorld();
  for (auto _ : state) world->Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_AdsFrame(benchmark::State& state) {
  auto world = NewWorld();
  if (!LoadAds(*world)) return state.SkipWithError("the ads did not load");
  for (auto _ : state) world->Step(1.0f / 60.0f);
  world.reset();
}
BENCHMARK(BM_AdsFrame)->Unit(benchmark::kMicrosecond);

void BM_PacedRequest(benchmark::State& state) {
  auto world = NewWorld();
  if (!LoadAds(*world)) return state.SkipWithError("the ads did not load");
  auto* m = game::AdsManager::getInstance();
  int called = 0;
  for (auto _ : state) {
    m->intersitialCount = 3;  // just shown: the next requests are skipped
    m->ShowInterstitial([&called] { ++called; }, false);
  }
  benchmark::DoNotOptimize(called);
}
BENCHMARK(BM_PacedRequest)->Unit(benchmark::kMicrosecond);

// ---- the configuration from a loopback server ----------------------------------------

int FreePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

bool Accepts(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

void BM_ConfigFromLoopback(benchmark::State& state) {
  const int port = FreePort();
  std::string portText = std::to_string(port), folder = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/config";
  std::vector<std::string> args = {"python3", "-m", "http.server", portText, "--bind", "127.0.0.1", "--directory",
                                   folder};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "python3", &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&quiet);
  for (int i = 0; i < 500 && pid > 0 && !Accepts(port); ++i) ::usleep(10000);
  if (pid <= 0 || !Accepts(port)) return state.SkipWithError("python3 -m http.server did not start");

  auto world = NewWorld();
  const std::string url = "http://127.0.0.1:" + portText + "/ads.json";
  for (auto _ : state) {
    bool done = false;
    platform::Tools::InitiateNetworkJSON(*world, url, nullptr, nullptr, nullptr, [&done] { done = true; });
    while (!done) {
      world->Step(1.0f / 60.0f);
      if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_ConfigFromLoopback)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// ---- an interstitial over the level -----------------------------------------------------

double FrameMs(engine::World& world, engine::OffscreenRenderer& target) {
  auto start = Clock::now();
  world.Step(1.0f / 60.0f);
  target.Draw(world);
  engine::UiSystem::Get(world).Render(target.width(), target.height());
  target.Finish();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_InterstitialFrames(benchmark::State& state) {
  std::string error;
  auto target = engine::OffscreenRenderer::Create(1280, 720, error);
  if (!target) return state.SkipWithError(error.c_str());
  engine::AppInfo::SetScreenSize(1280, 720);
  auto world = NewWorld();
  if (!world->LoadSceneNow("game")) return state.SkipWithError("chapter 1 did not load");
  if (!LoadAds(*world)) return state.SkipWithError("the ads did not load");
  const int frames = static_cast<int>(platform::HouseAdSdk::kCloseDelaySeconds * 60) + 30;
  double worst = 0, baseWorst = 0, showMs = 0, closeMs = 0, baseSum = 0, adSum = 0;
  int baseCount = 0, adCount = 0, baseSlow = 0, adSlow = 0;
  for (int i = 0; i < 30; ++i) FrameMs(*world, *target);  // warm up
  const char* shots = std::getenv("RIDORA_ADS_SHOTS");
  auto shot = [&](const char* name) {
    std::string ignored;
    if (shots) target->Read().WritePng(std::string(shots) + "/" + name, ignored);
  };
  if (shots) {
    auto* m = game::AdsManager::getInstance();
    m->ShowBanner(true);
    m->ShowMRec(true, game::AdsManager::kMRecOffset);
    FrameMs(*world, *target);
    shot("views.png");
    m->ShowBanner(false);
    m->ShowMRec(false, game::AdsManager::kMRecOffset);
  }
  for (auto _ : state) {
    for (int i = 0; i < frames; ++i) {
      double ms = FrameMs(*world, *target);
      baseWorst = std::max(baseWorst, ms);
      baseSlow += ms > 25.0;
      baseSum += ms;
      ++baseCount;
    }
    auto* m = game::AdsManager::getInstance();
    bool closed = false;
    m->ShowInterstitial([&closed] { closed = true; }, true);
    for (int i = 0; i < frames + 30; ++i) {
      double ms = FrameMs(*world, *target);
      if (i == 0) showMs = std::max(showMs, ms);
      if (i == 30) shot("interstitial.png");
      worst = std::max(worst, ms);
      adSlow += ms > 25.0;
      adSum += ms;
      ++adCount;
      if (closed) {
        closeMs = std::max(closeMs, ms);
        closed = false;
        break;
      }
      // Closed the way the player does, as soon as the button is there.
      if (engine::GameObject* button = world->Find(platform::HouseAdSdk::kCloseButtonName))
        button->GetComponent<engine::Button>()->Press();
    }
    m->LoadAds();  // the next one for the next iteration
    for (int i = 0; i < 5; ++i) world->Step(1.0f / 60.0f);
  }
  state.counters["max_ms"] = worst;
  state.counters["show_frame_ms"] = showMs;
  state.counters["close_frame_ms"] = closeMs;
  state.counters["ad_mean_ms"] = adSum / std::max(1, adCount);
  state.counters["base_max_ms"] = baseWorst;
  state.counters["base_mean_ms"] = baseSum / std::max(1, baseCount);
  // Frames over 25 ms per hundred, with and without the ad.
  state.counters["ad_slow_pct"] = 100.0 * adSlow / std::max(1, adCount);
  state.counters["base_slow_pct"] = 100.0 * baseSlow / std::max(1, baseCount);
}
BENCHMARK(BM_InterstitialFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
