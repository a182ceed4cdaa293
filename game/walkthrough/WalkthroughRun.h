#pragma once
// One headless run of the game with the flags of ridora-sim, in this process:
// for tests and benchmarks that play a walkthrough and look at the outcome.

#include <string>
#include <vector>

namespace game {

struct WalkthroughRunResult {
  bool started = false;     // flags read and the first scene loaded
  std::string error;        // why not, when not started
  std::string scene;        // the scene active at the end
  std::string walkthrough;  // "completed", or where and why the route stopped
  bool completed = false;
  int level = 0;
  int achievement1 = 0;
  int achievement2 = 0;
  int achievement3 = 0;
  int chapter = 0;          // the chapter the run ended in
  int deaths = 0;
  long frames = 0;
  double simSeconds = 0;
  double wallMs = 0;
  int exitCode = 0;
};

// `flags` as on ridora-sim's command line, e.g. {"--scene", "game", "--mode",
// "ghost", "--seed", "3", "--walkthrough", "content/walkthroughs/game-car.json"}.
WalkthroughRunResult RunHeadless(const std::vector<std::string>& flags);

}  // namespace game
