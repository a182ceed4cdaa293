#pragma once
// What the programs need of the game: their command lines (the engine's flags
// and the game's --mode, --language, --walkthrough), their usage texts, and
// the run summary's game fields.

#include <future>
#include <string>

#include "engine/app/Application.h"
#include "game/walkthrough/WalkthroughRoute.h"

namespace game {

class Session {
 public:
  // Reads every flag of a program's command line into `options`: the engine's,
  // then the game's. A headless run is seeded (0) and lasts 10 s unless told
  // otherwise or a walkthrough sets its own time. False with a message on a bad flag.
  // A flag only the other program takes is refused with a message naming that program.
  // A walkthrough in the windowed game hands control back to the player when its
  // route ends; in a headless run, or a measured window run (--stats, --frames),
  // its end ends the run.
  bool ParseLaunch(int argc, char** argv, bool headless, engine::AppOptions& options, std::string& error);
  // The usage text of ridora (headless false) or ridora-sim (true): every flag it takes.
  static const char* Usage(bool headless);
  // True when the command line asks for the usage text (--help or -h anywhere).
  static bool AsksForHelp(int argc, char** argv);
  // Reads the game's flags from options.extra. False with a message on a bad flag.
  bool Configure(engine::AppOptions& options, std::string& error);
  // Hooks the game into the application before it starts.
  void Attach(engine::Application& app);
  // ", \"deaths\": 0, \"level\": 1, ..., \"chapter\": 1" for the run summary.
  std::string SummaryFields() const;
  // The chapter the run is in or ended in (0 before any chapter scene).
  int Chapter() const;
  // 1 when a walkthrough was asked for and did not complete.
  int ExitCode() const;
  // "completed" or how the walkthrough stands or failed; empty without one.
  std::string RouteOutcome() const;

 private:
  std::string WalkthroughField() const;
  std::string MonkeyField() const;

  bool headless_ = true;
  int mode_ = -1;
  std::string language_;
  std::string walkthrough_;
  double monkeySeconds_ = 0;  // --monkey: the soak player plays this long
  WalkthroughRoute route_;
  engine::Application* app_ = nullptr;
  int exitCode_ = 0;
  std::future<void> clips_;  // the generated sounds, made in the background (waited for on the way out)
};

}  // namespace game
