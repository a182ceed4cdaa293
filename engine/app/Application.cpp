/*
 * Turns a command line into options, builds a world around the content folder it finds, and steps
 * that world until a limit is reached. The constructor settles the folders first, because the
 * loader, the sculpt cache and the settings file all take their paths from them. A scene is then
 * loaded by name, and each step adds to the frame count and game time that end the headless loop.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/SculptedBody.h"
#include "engine/app/AudioQueries.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Settings.h"

namespace engine {
namespace {

// strtol stops at the first character it cannot use, so "12x" leaves `end` on the x and fails.
// Empty text would leave `end` on the terminator and pass as 0, hence its own test. `out` keeps
// its old value on failure.
bool ParseLong(const std::string& s, long& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end) return false;
  out = v;
  return true;
}

bool ParseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end) return false;
  out = v;
  return true;
}

}  // namespace

bool ParseCommonFlags(int argc, char** argv, AppOptions& o, std::string& error) {
  // Moves the caller's `i` onto the value, so the loop's own ++i then goes on to the next flag.
  auto needValue = [&](int& i, const std::string& flag, std::string& value) {
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    value = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], v;
    if (a == "--scene") {
      if (!needValue(i, a, o.scene)) return false;
    } else if (a == "--content") {
      if (!needValue(i, a, o.contentDir)) return false;
    } else if (a == "--data-dir") {
      if (!needValue(i, a, o.dataDir)) return false;
    } else if (a == "--screenshot") {
      if (!needValue(i, a, o.screenshot)) return false;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--pass-times") {
      o.stats = o.passTimes = true;
    } else if (a == "--vsync" || a == "--antialiasing") {
      if (!needValue(i, a, v) || (v != "on" && v != "off")) {
        // A missing value has already put its message in `error`; the test keeps that one. This
        // counts on `error` being empty when parsing begins.
        if (error.empty()) error = a + " needs on or off, got \"" + v + "\"";
        return false;
      }
      (a == "--vsync" ? o.vsync : o.antialiasing) = v == "on" ? 1 : 0;
    } else if (a == "--shadows") {
      if (!needValue(i, a, v) || (v != "off" && v != "low" && v != "high")) {
        if (error.empty()) error = "--shadows needs off, low or high, got \"" + v + "\"";
        return false;
      }
      o.shadows = v;
    } else if (a == "--seed") {
      long s;
      if (!needValue(i, a, v) || !ParseLong(v, s) || s < 0) {
        if (error.empty()) error = "--seed needs a whole number 0 or more, got \"" + v + "\"";
        return false;
      }
      o.seed = static_cast<uint64_t>(s);
      // Marks the seed as given, so that an explicit 0 is used as it is and not replaced by the
      // clock.
      o.seeded = true;
    } else if (a == "--frames") {
      // A negative count is refused because it means "no limit" in the options; 0 is accepted and
      // ends a headless run before its first frame.
      if (!needValue(i, a, v) || !ParseLong(v, o.frames) || o.frames < 0) {
        if (error.empty()) error = "--frames needs a whole number 0 or more, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--seconds") {
      if (!needValue(i, a, v) || !ParseDouble(v, o.seconds) || o.seconds < 0) {
        if (error.empty()) error = "--seconds needs a number 0 or more, got \"" + v + "\"";
        return false;
      }
    } else if (a == "--frame-time") {
      double ft;
      if (!needValue(i, a, v) || !ParseDouble(v, ft) || ft <= 0 || ft > 1) {
        if (error.empty()) error = "--frame-time needs seconds between 0 and 1, got \"" + v + "\"";
        return false;
      }
      o.frameTime = static_cast<float>(ft);
    } else if (a == "--frame-time-jitter") {
      double j;
      // Staying below 1 keeps the factor 1 - jitter above zero, so an uneven frame never has a
      // zero or negative time.
      if (!needValue(i, a, v) || !ParseDouble(v, j) || j < 0 || j >= 1) {
        if (error.empty()) error = "--frame-time-jitter needs a fraction from 0 up to (not including) 1, got \"" + v + "\"";
        return false;
      }
      o.frameTimeJitter = static_cast<float>(j);
    } else if (a == "--window") {
      int w = 0, h = 0;
      if (!needValue(i, a, v) || std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 ||
          h > 16384) {
        if (error.empty()) error = "--window needs WIDTHxHEIGHT such as 1280x720, got \"" + v + "\"";
        return false;
      }
      o.windowWidth = w;
      o.windowHeight = h;
      o.windowGiven = true;
    } else if (a.rfind("--", 0) == 0) {
      // A flag for the game: keep it with its value, if one follows.
      o.extra.push_back(a);
      // Only a following argument that starts with "--" is left for the next round, so "--level
      // -5" keeps -5 as the value.
      if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.extra.push_back(argv[++i]);
    } else {
      error = "unexpected argument \"" + a + "\" (flags start with --)";
      return false;
    }
  }
  return true;
}

std::string FindContentDir(const std::string& option) {
  namespace fs = std::filesystem;
  auto isContent = [](const fs::path& p) { return fs::is_directory(p / "scenes"); };
  // The option and the environment variable are taken as given, without the scenes/ test that the
  // search below applies.
  if (!option.empty()) return option;
  if (const char* env = std::getenv("RIDORA_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Walks up from the program's folder and stops before the root: for /usr/bin/game it looks in
    // /usr/bin, then /usr, where share/ridora/content would match. A nearer folder wins over a
    // farther one.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
      if (isContent(p / "content")) return (p / "content").string();
      if (isContent(p / "share/ridora/content")) return (p / "share/ridora/content").string();
    }
  }
  return RIDORA_SOURCE_CONTENT_DIR;
}

Application::Application(AppOptions options) : options_(std::move(options)) {
  AudioDevice::PrepareLibrary();  // while this is the only thread
  uint64_t seed = options_.seeded
                      ? options_.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The jitter draws from its own generator, so turning it on takes no numbers from the world's
  // sequence for the same seed.
  frameJitter_.Seed(seed ^ 0x6a177e5ULL);
  world_ = std::make_unique<World>(seed);
  InstallAudioQueries(*world_);
  // Must come before the cache folder is set below, which is built from AppInfo::DataDir().
  if (!options_.dataDir.empty()) AppInfo::SetDataDir(options_.dataDir);
  // The resolved folder replaces the option, so later users such as StartFailure name the folder
  // really searched.
  options_.contentDir = FindContentDir(options_.contentDir);
  AppInfo::SetContentDir(options_.contentDir);
  world_->SetResources(std::make_shared<ContentLoader>(options_.contentDir));
  SculptedBody::SetCacheFolder(AppInfo::DataDir() + "/cache");
  Settings::LoadFile(options_.contentDir + "/config/settings.json");
}

Application::~Application() = default;

bool Application::Start() {
  // The cast is unchecked and relies on the constructor having installed a ContentLoader as the
  // world's resources.
  auto* loader = static_cast<ContentLoader*>(world_->resources());
  std::string scene = options_.scene.empty() ? loader->FirstSceneName() : options_.scene;
  if (!world_->LoadSceneNow(scene)) {
    Log::Error(StartFailure(*loader, scene));
    return false;
  }
  return true;
}

// Called after a load has failed: a scene the loader lists must then be faulty, while an unlisted
// one is reported along with the names that do exist.
std::string Application::StartFailure(const ContentLoader& loader, const std::string& scene) const {
  const std::vector<std::string> names = loader.SceneNames();
  const std::string folder = options_.contentDir + "/scenes";
  if (std::find(names.begin(), names.end(), scene) != names.end())
    return "Could not start: scene \"" + scene + "\" in " + folder +
           " has faults (listed above). Run ridora-content-check to see every fault in the content.";
  std::string known;
  for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
  return "Could not start: there is no scene \"" + scene + "\" in " + folder + " (scenes there: " +
         (known.empty() ? "none" : known) + "). Run ridora-content-check to check the content.";
}

void Application::StepFrame(float dt) {
  auto t0 = std::chrono::steady_clock::now();
  world_->Step(dt);
  wallMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  ++framesRun_;
  steppedSeconds_ += dt;
}

bool Application::Finished() const {
  if (world_->quitRequested()) return true;
  if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
  // The small slack lets a sum that rounding left a hair under the limit count as reaching it,
  // which saves an extra frame. A negative limit means none.
  if (options_.seconds >= 0 && steppedSeconds_ >= options_.seconds - 1e-9) return true;
  return false;
}

// A frame time of 0.02 with jitter 0.5 gives between 0.01 and 0.03. Without jitter the generator
// is not touched.
float Application::NextHeadlessFrameTime() {
  const float jitter = options_.frameTimeJitter;
  if (jitter <= 0) return options_.frameTime;
  return options_.frameTime * (1.0f + frameJitter_.Range(-jitter, jitter));
}

int Application::RunHeadless() {
  while (!Finished()) StepFrame(NextHeadlessFrameTime());
  return world_->exitCode();
}

}  // namespace engine
