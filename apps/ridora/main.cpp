// ridora: the game in a window.

#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Windowed.h"
#include "engine/core/ProcessMemory.h"
#include "game/Session.h"

namespace {

// Parses the command line, attaches the session to the application and hands control to the window
// loop until it returns. Help exits with 0 and a rejected command line with 2, both before an
// application is built.
void Usage() { std::puts(game::Session::Usage(false)); }

}  // namespace

int main(int argc, char** argv) {
  engine::KeepLargeBlocksApart();
  if (game::Session::AsksForHelp(argc, argv)) {
    Usage();
    return 0;
  }
  engine::AppOptions options;
  std::string error;
  game::Session session;
  if (!session.ParseLaunch(argc, argv, false, options, error)) {
    std::fprintf(stderr, "ridora: %s\n", error.c_str());
    Usage();
    return 2;
  }
  engine::Application app(options);
  session.Attach(app);
  const int status = engine::RunWindowed(app);
  // Printed only when stats were asked for and a route left an outcome.
  if (options.stats && !session.RouteOutcome().empty())
    std::printf("ridora walkthrough: %s\n", session.RouteOutcome().c_str());
  // A nonzero status from the window loop hides the session's own code.
  return status != 0 ? status : session.ExitCode();
}
