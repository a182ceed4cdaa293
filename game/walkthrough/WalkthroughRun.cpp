/*
 * Plays one run from a list of flags: a Session parses them into options, an Application built
 * from those runs to its end, and the outcome is gathered from world, bot, session and globals.
 */
#include "game/walkthrough/WalkthroughRun.h"

#include "engine/app/Application.h"
#include "game/Session.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/state/VariblesGlobal.h"

namespace game {

WalkthroughRunResult RunHeadless(const std::vector<std::string>& flags) {
  WalkthroughRunResult result;
  std::vector<std::string> args{"ridora-sim"};
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  // These point into the strings of `args`, so `args` must not grow or change from here on.
  for (auto& a : args) argv.push_back(a.data());

  engine::AppOptions options;
  Session session;
  if (!session.ParseLaunch(static_cast<int>(argv.size()), argv.data(), true, options, result.error)) return result;
  // Declared after `session`, so destroyed before it.
  engine::Application app(options);
  session.Attach(app);
  if (!app.Start()) {
    result.error = "the first scene did not load";
    return result;
  }
  result.started = true;
  const int code = app.RunHeadless();
  result.scene = app.world().activeSceneName();
  // Without a bot, `walkthrough` stays empty and `completed` false.
  if (const auto* bot = app.world().FindSystem<Walkthrough>()) {
    result.walkthrough = bot->Describe();
    result.completed = bot->status() == Walkthrough::Status::Completed;
  }
  result.level = VariblesGlobal::Level;
  result.achievement1 = VariblesGlobal::Achievement1;
  result.achievement2 = VariblesGlobal::Achievement2;
  result.achievement3 = VariblesGlobal::Achievement3;
  result.chapter = session.Chapter();
  result.deaths = VariblesGlobal::Death;
  result.frames = app.framesRun();
  result.simSeconds = app.world().time().time;
  result.wallMs = app.wallMilliseconds();
  // The app's nonzero code wins: 2 and 3 give 2, 0 and 3 give 3.
  result.exitCode = code != 0 ? code : session.ExitCode();
  return result;
}

}  // namespace game
