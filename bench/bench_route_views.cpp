// The views along a walkthrough route, drawn at 1280 x 720: the route is
// played headless at 60 Hz (deterministic for a seed, as ridora-sim), and
// every `--every` frames the player's view is drawn offscreen for a few frames
// running as the route goes on: `--warm` frames that draw what the stop needs
// (shader variants, shadow maps, meshes, which lights reach what, as a player
// walking there would have them), then `--timed` frames timed pass by pass. The same stops come out of
// every build, so two builds compare view for view (`--shots DIR` writes each
// stop's picture).
//
//   LP_NUM_THREADS=4 build/release/bench/bench_route_views --shadows high --aa on
//   bench_route_views --every 120 --shots /tmp/views --warm 4 --timed 2
//
// Prints one line a stop (frame, place, ms of each pass, draws) with --each,
// and at the end the mean and 99th percentile of the stops' frame times and
// the mean of each pass, and CPU work per drawn frame (all threads).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/Session.h"
#include "game/walkthrough/Walkthrough.h"

using namespace engine;

namespace {

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

struct Options {
  std::string route = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json";
  std::string mode = "ghost", seed = "1", shadows = "high", shots;
  bool aa = true, each = false;
  int every = 60, warm = 4, timed = 2, stops = 0;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--route") o.route = next();
    else if (a == "--mode") o.mode = next();
    else if (a == "--seed") o.seed = next();
    else if (a == "--shadows") o.shadows = next();
    else if (a == "--aa") o.aa = next() != "off";
    else if (a == "--every") o.every = std::max(1, std::atoi(next().c_str()));
    else if (a == "--warm") o.warm = std::max(1, std::atoi(next().c_str()));
    else if (a == "--timed") o.timed = std::max(1, std::atoi(next().c_str()));
    else if (a == "--stops") o.stops = std::atoi(next().c_str());
    else if (a == "--shots") o.shots = next();
    else if (a == "--each") o.each = true;
    else {
      std::fprintf(stderr,
                   "usage: bench_route_views [--route FILE] [--mode M] [--seed N] [--shadows off|low|high] "
                   "[--aa on|off] [--every FRAMES] [--warm N] [--timed N] [--stops N] [--shots DIR] [--each]\n");
      return false;
    }
  }
  if (o.every <= o.warm + o.timed) {
    std::fprintf(stderr, "bench_route_views: --every (%d) must be more than --warm + --timed (%d): a stop needs its frames\n",
                 o.every, o.warm + o.timed);
    return false;
  }
  return o.shadows == "off" || o.shadows == "low" || o.shadows == "high";
}

struct Stop {
  double frameMs = 0, shadowMs = 0, sceneMs = 0, postMs = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t k = static_cast<size_t>(std::min<double>(static_cast<double>(v.size() - 1), p * static_cast<double>(v.size())));
  return v[k];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "4", 0);
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Options o;
  if (!Parse(argc, argv, o)) return 2;
  Log::SetMinimumLevel(LogLevel::Error);
  ProcessState::ResetAll();
  std::string error;
  auto target = OffscreenRenderer::Create(1280, 720, error);
  if (!target) {
    std::fprintf(stderr, "bench_route_views: %s\n", error.c_str());
    return 1;
  }
  const std::string data = "/tmp/ridora-route-views-" + std::to_string(getpid());
  std::filesystem::remove_all(data);
  std::vector<std::string> args{"ridora-sim", "--scene", "game", "--mode", o.mode, "--seed", o.seed,
                                "--walkthrough", o.route, "--data-dir", data};
  std::vector<char*> argv2;
  for (auto& a : args) argv2.push_back(a.data());
  AppOptions options;
  game::Session session;
  if (!session.ParseLaunch(static_cast<int>(argv2.size()), argv2.data(), true, options, error)) {
    std::fprintf(stderr, "bench_route_views: %s\n", error.c_str());
    return 2;
  }
  Application app(options);
  session.Attach(app);
  if (!app.Start()) return 1;
  AppInfo::SetScreenSize(1280, 720);
  GraphicsOptions& g = GraphicsOptions::Current();
  g.shadows = o.shadows == "high" ? ShadowQuality::High : (o.shadows == "low" ? ShadowQuality::Low : ShadowQuality::Off);
  g.antialiasing = o.aa;
  if (!o.shots.empty()) std::filesystem::create_directories(o.shots);
  target->renderer().SetPassTiming(true);

  std::vector<Stop> stops;
  Stop s;
  double workMs = 0;
  long drawn = 0;
  while (!app.Finished() && (o.stops <= 0 || static_cast<int>(stops.size()) < o.stops)) {
    app.StepFrame(options.frameTime);
    const long at = app.framesRun() % o.every;  // a stop's frames: 0 to warm + timed - 1
    World& w = app.world();
    const Camera* camera = Camera::Active(w);
    if (at >= o.warm + o.timed || !camera) continue;
    if (at < o.warm) {  // what this view needs first: shader variants, shadow maps, meshes, light visibility
      target->Draw(w);
      target->Finish();
      s = {};
      continue;
    }
    double work0 = ProcessCpuMs();
    auto t0 = std::chrono::steady_clock::now();
    target->Draw(w);
    target->Finish();
    const RenderStats& st = target->renderer().stats();
    s.frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    s.shadowMs += st.shadowMs;
    s.sceneMs += st.sceneMs;
    s.postMs += st.postMs;
    workMs += ProcessCpuMs() - work0;
    ++drawn;
    if (at + 1 < o.warm + o.timed) continue;
    const double n = o.timed;
    s.frameMs /= n, s.shadowMs /= n, s.sceneMs /= n, s.postMs /= n;
    stops.push_back(s);
    const Vec3 p = camera->transform().position();
    if (o.each)
      std::printf("frame %6ld at (%7.2f %6.2f %7.2f): %6.2f ms (shadow maps %5.2f, scene %6.2f, antialiasing %5.2f), "
                  "%d draws\n",
                  app.framesRun(), p.x, p.y, p.z, s.frameMs, s.shadowMs, s.sceneMs, s.postMs, st.drawCalls);
    if (!o.shots.empty()) {
      char name[64];
      std::snprintf(name, sizeof name, "/stop-%06ld.png", app.framesRun());
      if (!target->Read().WritePng(o.shots + name, error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
  }
  std::filesystem::remove_all(data);
  if (const auto* bot = app.world().FindSystem<game::Walkthrough>())
    std::printf("route: %s\n", bot->Describe().c_str());
  std::vector<double> frames;
  Stop mean;
  for (const Stop& v : stops) {
    frames.push_back(v.frameMs);
    mean.frameMs += v.frameMs, mean.shadowMs += v.shadowMs, mean.sceneMs += v.sceneMs, mean.postMs += v.postMs;
  }
  const double n = std::max<double>(1.0, static_cast<double>(stops.size()));
  std::printf("route views: %zu stops (every %d frames, to frame %ld), shadows %s, antialiasing %s: mean %.2f ms "
              "(%.1f fps), 99th %.2f ms, worst %.2f ms; passes: shadow maps %.2f, scene %.2f, antialiasing %.2f ms; "
              "work %.1f ms a frame (CPU of all threads)\n",
              stops.size(), o.every, app.framesRun(), o.shadows.c_str(), o.aa ? "on" : "off", mean.frameMs / n,
              1000.0 * n / std::max(mean.frameMs, 1e-9), Percentile(frames, 0.99), Percentile(frames, 1.0),
              mean.shadowMs / n, mean.sceneMs / n, mean.postMs / n, drawn ? workMs / static_cast<double>(drawn) : 0.0);
  return 0;
}
