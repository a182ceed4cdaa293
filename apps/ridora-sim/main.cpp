// ridora-sim: the game headless, at a fixed frame time, deterministic for a
// seed. Ends with one JSON line summarising the run.

#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"
#include "game/Session.h"

namespace {


// Turns the command line into options, runs the game to its end without a window and prints the
// totals. The session is attached before Start, and the totals are read from the application's
// world after the run. Asking for help exits with 0, a rejected command line with 2 and a failed
// start with 1, none of them printing the summary.
void Usage() { std::puts(game::Session::Usage(true)); }

}  // namespace

int main(int argc, char** argv) {
  if (game::Session::AsksForHelp(argc, argv)) {
    Usage();
    return 0;
  }
  engine::AppOptions options;
  std::string error;
  game::Session session;
  if (!session.ParseLaunch(argc, argv, true, options, error)) {
    std::fprintf(stderr, "ridora-sim: %s\n", error.c_str());
    Usage();
    return 2;
  }
  engine::Application app(options);
  session.Attach(app);
  if (!app.Start()) return 1;
  int code = app.RunHeadless();

  const auto& t = app.world().time();
  double ms = app.wallMilliseconds();
  auto fixed = [](double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return std::string(buf);
  };
  // SummaryFields follows a number directly, so its text has to bring its own leading comma. A run
  // of 0 frames reports 0.0000 per frame instead of dividing by zero.
  std::string line = "{\"scene\": " + engine::JsonValue::Quote(app.world().activeSceneName()) +
                     ", \"frames\": " + std::to_string(app.framesRun()) +
                     ", \"sim_seconds\": " + fixed(t.time, 3) + session.SummaryFields() +
                     ", \"wall_ms\": " + fixed(ms, 1) +
                     ", \"ms_per_frame\": " + fixed(app.framesRun() ? ms / app.framesRun() : 0.0, 4) + "}";
  std::printf("%s\n", line.c_str());
  // The session's verdict counts only when the run itself returned 0.
  return code != 0 ? code : session.ExitCode();
}
