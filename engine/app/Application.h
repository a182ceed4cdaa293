#pragma once
// A running game: options from the command line, the world with its content,
// and the frame loop. The same application runs headless (fixed frame time,
// deterministic for a seed) or in a window (see Windowed.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

class ContentLoader;

struct AppOptions {
  std::string scene;            // first scene (empty: the content's first scene)
  std::string contentDir;       // folder holding scenes/ and resources/
  std::string dataDir;          // application data folder (empty: XDG default)
  uint64_t seed = 0;            // 0: seeded from the clock
  bool seeded = false;
  long frames = -1;             // quit after this many frames (-1: run on)
  double seconds = -1;          // headless: quit after this much game time
  float frameTime = 1.0f / 60;  // headless frame time
  float frameTimeJitter = 0;    // headless: each frame's time varies by up to this fraction either way
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;     // --window: the size beats the player's stored one
  bool fullscreen = false;
  std::string screenshot;       // PNG of the last frame
  bool stats = false;           // print frame statistics at exit (window runs)
  bool passTimes = false;       // time every pass of every frame (window runs; implies stats)
  int vsync = -1;               // 1 on, 0 off, -1: on in a window, off with --frames
  std::string shadows;          // "off", "low", "high"; empty: the player's setting
  int antialiasing = -1;        // 1 on, 0 off, -1: the player's setting
  std::vector<std::string> extra;  // flags the engine does not know (for the game)
};

// Parses the flags every program shares; unknown ones go to `extra`.
// Returns false with a message in `error` on a malformed flag.
bool ParseCommonFlags(int argc, char** argv, AppOptions& options, std::string& error);

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();

  World& world() { return *world_; }
  const AppOptions& options() const { return options_; }

  // Loads the first scene. False (and a logged error naming the scene, the
  // folder searched and the content check) if it cannot be loaded.
  bool Start();
  // One frame of `dt` seconds.
  void StepFrame(float dt);
  // True once quit was requested or a frame or time limit was reached.
  bool Finished() const;
  long framesRun() const { return framesRun_; }

  // Runs headless at the fixed frame time until Finished(). Returns the exit code.
  int RunHeadless();
  // Wall-clock milliseconds spent in StepFrame so far.
  double wallMilliseconds() const { return wallMs_; }

 private:
  std::string StartFailure(const ContentLoader& loader, const std::string& scene) const;
  // The headless frame time, made uneven by the jitter option.
  float NextHeadlessFrameTime();

  AppOptions options_;
  std::unique_ptr<World> world_;
  long framesRun_ = 0;
  double steppedSeconds_ = 0;  // the frame times stepped so far
  Random frameJitter_;          // uneven headless frames; apart from the world's generator
  double wallMs_ = 0;
};

// Where the content lives: the option, else $RIDORA_CONTENT_DIR, else the
// folder next to the program, else the source tree's.
std::string FindContentDir(const std::string& option);

}  // namespace engine
