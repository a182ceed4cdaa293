// The two programs' command lines as a player meets them: every flag a
// program takes is in its usage text and the other program's flags are
// refused by name; a walkthrough watched in the window hands the game back
// when its route ends, while a headless run stops there; a missing first
// scene and a missing display are explained.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Windowed.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "engine/input/InputSystem.h"
#include "game/Session.h"
#include "game/state/PlayerSettings.h"
#include "game/walkthrough/Walkthrough.h"

namespace {

namespace fs = std::filesystem;

// Calls ParseLaunch with arguments laid out as main receives them, the program name first. `flags`
// is taken by value so that its characters can be handed over as writable char pointers; those
// pointers are valid only until this function returns.
bool Parse(game::Session& session, bool headless, std::vector<std::string> flags, engine::AppOptions& options,
           std::string& error) {
  // Done before the pointers are collected, since inserting moves the strings.
  flags.insert(flags.begin(), headless ? "ridora-sim" : "ridora");
  std::vector<char*> argv;
  for (auto& f : flags) argv.push_back(f.data());
  return session.ParseLaunch(static_cast<int>(argv.size()), argv.data(), headless, options, error);
}

// A route file in the test's temporary folder.
std::string RouteFile(const std::string& json) {
  // The process id keeps test programs running side by side from overwriting each other's route.
  // Within one process every call reuses the same file, so a test writes its route just before
  // using it.
  const fs::path path = fs::path(::testing::TempDir()) / ("ridora-route-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the route is complete on disk
  // before its path is returned.
  std::ofstream(path) << json;
  return path.string();
}

// One command-line flag as the test passes it: the name first, then its value if it takes one.
struct Flag {
  std::vector<std::string> words;  // the flag and its value
};

std::string Name(const Flag& f) { return f.words.front(); }

// Tries each flag on both programs. A program that accepts it must list it in its usage; one that
// refuses it must not list it, and its error must point to the other program.
TEST(Launch, EveryFlagAProgramTakesIsInItsUsageAndTheOthersAreRefusedByName) {
  const std::string route = RouteFile(R"({"steps": [{"wait": 1}]})");
  const std::vector<Flag> flags = {
      {{"--scene", "sandbox"}},   {{"--mode", "classic"}},    {{"--language", "german"}},
      {{"--data-dir", "/tmp/x"}}, {{"--content", "content"}}, {{"--window", "800x600"}},
      {{"--fullscreen"}},         {{"--seed", "3"}},          {{"--frames", "5"}},
      {{"--seconds", "2"}},       {{"--frame-time", "0.02"}}, {{"--screenshot", "shot.png"}},
      {{"--walkthrough", route}}, {{"--stats"}},            {{"--vsync", "off"}},
      {{"--shadows", "low"}},     {{"--antialiasing", "on"}}, {{"--pass-times"}},
      {{"--frame-time-jitter", "0.5"}},
  };
  for (const Flag& flag : flags) {
    int takenBy = 0;
    for (bool headless : {false, true}) {
      const std::string program = headless ? "ridora-sim" : "ridora";
      const std::string usage = game::Session::Usage(headless);
      game::Session session;
      engine::AppOptions options;
      std::string error;
      if (Parse(session, headless, flag.words, options, error)) {
        ++takenBy;
        EXPECT_NE(usage.find(Name(flag)), std::string::npos) << program << " takes " << Name(flag)
                                                                 << " but its usage does not list it:\n"
                                                                 << usage;
      } else {
        EXPECT_EQ(usage.find(Name(flag)), std::string::npos) << program << " lists " << Name(flag) << ": " << error;
        // The bracket in "ridora (" matters: "ridora" alone would also be found inside
        // "ridora-sim", so an error naming the wrong program would pass.
        EXPECT_NE(error.find(headless ? "ridora (" : "ridora-sim"), std::string::npos) << error;
      }
    }
    // Catches a flag that both programs refuse. The count is 1 for a flag of one program and 2 for
    // a shared one.
    EXPECT_GE(takenBy, 1) << Name(flag);
  }
}

TEST(Launch, AWalkthroughInTheWindowHandsTheGameBackWhenItsRouteEnds) {
  const std::string route = RouteFile(R"({"steps": [{"wait": 0.5}]})");
  game::Session session;
  engine::AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse(session, false, {"--scene", "playground", "--walkthrough", route}, options, error)) << error;
  // A negative value stands for no time limit, so the game can go on after the route.
  EXPECT_LT(options.seconds, 0) << "the route's time limit must not end the windowed game";
  engine::Application app(options);
  session.Attach(app);
  ASSERT_TRUE(app.Start());
  auto& bot = app.world().GetSystem<game::Walkthrough>();
  // The route waits 0.5 seconds, about 30 frames at this step. The bound of 120 frames, or 2
  // seconds, makes a route that never ends fail at the next check instead of hanging the test.
  for (int i = 0; i < 120 && bot.status() == game::Walkthrough::Status::Running; ++i) app.StepFrame(1.0f / 60);
  ASSERT_EQ(bot.status(), game::Walkthrough::Status::Completed) << bot.Describe();

  // the player walks on with the keyboard
  engine::GameObject* player = app.world().Find("FPSController");
  ASSERT_NE(player, nullptr);
  // Taken after the route has ended, so the distance checked below comes from the key alone.
  const engine::Vec3 start = player->transform().position();
  auto& input = app.world().GetSystem<engine::InputSystem>();
  input.SetKey(engine::Key::W, true);
  // Holds the key for one second of game time, in which the player must get more than half a unit
  // away.
  for (int i = 0; i < 60; ++i) app.StepFrame(1.0f / 60);
  input.SetKey(engine::Key::W, false);
  EXPECT_FALSE(app.Finished());
  EXPECT_FALSE(app.world().quitRequested());
  EXPECT_GT((player->transform().position() - start).Length(), 0.5f) << "the keyboard moves the player again";
}

// The same windowed route as above, but with --stats. Here the end of the route must also end the
// run, with a success code and a recorded outcome.
TEST(Launch, AMeasuredWalkthroughInTheWindowEndsWithItsRoute) {
  const std::string route = RouteFile(R"({"steps": [{"wait": 0.5}]})");
  game::Session session;
  engine::AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse(session, false, {"--scene", "playground", "--walkthrough", route, "--stats"}, options, error))
      << error;
  engine::Application app(options);
  session.Attach(app);
  ASSERT_TRUE(app.Start());
  for (int i = 0; i < 120 && !app.Finished(); ++i) app.StepFrame(1.0f / 60);
  EXPECT_TRUE(app.Finished()) << "the benchmark run must end with its route";
  // Half a second takes about 30 frames, so 60 leaves room for start-up and still shows that the
  // loop did not run to its bound of 120.
  EXPECT_LT(app.framesRun(), 60);
  EXPECT_EQ(session.ExitCode(), 0);
  EXPECT_EQ(session.RouteOutcome(), "completed");
}

// The window size the player stored is asked for at start, unless --window names one.
TEST(Launch, WindowOnTheCommandLineBeatsTheStoredSize) {
  game::PlayerSettings::Set("window", 2.0f);  // 1920 x 1080, stored
  for (bool given : {false, true}) {
    int w = 0, h = 0;
    // Taking a request also clears it. Without this call, the request made by storing the setting
    // could be mistaken for one made at launch.
    engine::AppInfo::TakeWindowSizeRequest(w, h);  // the one Set asked for
    game::Session session;
    engine::AppOptions options;
    std::string error;
    std::vector<std::string> flags{"--scene", "sandbox"};
    if (given) flags.insert(flags.end(), {"--window", "1600x900"});
    ASSERT_TRUE(Parse(session, false, flags, options, error)) << error;
    engine::Application app(options);
    session.Attach(app);
    // Zeroed so that 1920 x 1080 can only come from the request taken next, and not from the one
    // discarded above.
    w = h = 0;
    // Asked before any Start call: the stored size must already have been requested by the time
    // the session is attached.
    const bool asked = engine::AppInfo::TakeWindowSizeRequest(w, h);
    if (given) {
      EXPECT_FALSE(asked) << "the window opens at --window's " << options.windowWidth << "x" << options.windowHeight
                          << ", not resized to " << w << "x" << h;
    } else {
      EXPECT_TRUE(asked && w == 1920 && h == 1080) << "the stored size: " << w << "x" << h;
    }
  }
}

// F11 at the window switches full screen; the settings show it and the next start keeps it.
TEST(Launch, FullScreenSwitchedAtTheWindowIsStored) {
  game::Session session;
  engine::AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse(session, false, {"--scene", "sandbox"}, options, error)) << error;
  engine::Application app(options);
  session.Attach(app);
  // The starting state the rest relies on: nothing stored as full screen yet.
  EXPECT_EQ(game::PlayerSettings::Get("fullscreen"), 0.0f);
  // Stands in for the window reporting a switch, so the test needs no real window. The stored
  // setting must follow without any further call.
  engine::AppInfo::NoteFullscreenSwitched(true);
  EXPECT_EQ(game::PlayerSettings::Get("fullscreen"), 1.0f);
  EXPECT_TRUE(engine::AppInfo::Fullscreen());
  // Checks the way back as well, and leaves the setting off for tests that run later in the same
  // process.
  engine::AppInfo::NoteFullscreenSwitched(false);
  EXPECT_EQ(game::PlayerSettings::Get("fullscreen"), 0.0f);
}

// The headless counterpart of the windowed tests: no --stats is needed for the route's end to stop
// the run.
TEST(Launch, AHeadlessWalkthroughRunStopsWhenItsRouteEnds) {
  const std::string route = RouteFile(R"({"steps": [{"wait": 0.5}]})");
  game::Session session;
  engine::AppOptions options;
  std::string error;
  ASSERT_TRUE(Parse(session, true, {"--scene", "sandbox", "--walkthrough", route}, options, error)) << error;
  engine::Application app(options);
  session.Attach(app);
  ASSERT_TRUE(app.Start());
  // RunHeadless steps the frames itself, so a route that failed to end the run would show in the
  // frame count below.
  EXPECT_EQ(app.RunHeadless(), 0);
  EXPECT_LT(app.framesRun(), 60) << "the run ends with the route, not at its time limit";
  EXPECT_EQ(session.ExitCode(), 0);
}

TEST(Launch, AMissingFirstSceneIsNamedWithTheFolderAndTheContentCheck) {
  game::Session session;
  engine::AppOptions options;
  std::string error;
  // Parsing accepts an unknown scene name; the failure is expected only from Start.
  ASSERT_TRUE(Parse(session, true, {"--scene", "nope"}, options, error)) << error;
  engine::Application app(options);
  // Created just before Start so that it captures the messages logged during the failed start.
  engine::LogCapture log;
  EXPECT_FALSE(app.Start());
  EXPECT_FALSE(log.Contains("current scene")) << "there is no current scene at start-up";
  EXPECT_TRUE(log.ContainsError("there is no scene \"nope\" in " + app.options().contentDir + "/scenes"));
  EXPECT_TRUE(log.ContainsError("scenes there: "));
  EXPECT_TRUE(log.ContainsError("badend, "));  // the list goes on as scenes are added
  EXPECT_TRUE(log.ContainsError("ridora-content-check"));
}

// One row of the display table: the driver asked for, the driver that was started, and whether the
// game should refuse to run. `name` only labels the test.
struct DisplayCase {
  const char* name;
  const char* requested;  // SDL_VIDEODRIVER
  const char* chosen;     // the driver SDL started
  bool refused;
};

class NoDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplay, TheGameSaysSoUnlessDrawingNowhereWasAskedFor) {
  // The decision depends on the two driver names alone, so no display has to be opened or taken
  // away to test it.
  const std::string message = engine::NoDisplayMessage(GetParam().requested, GetParam().chosen);
  // An empty message means that the game may go on.
  EXPECT_EQ(!message.empty(), GetParam().refused) << message;
  if (GetParam().refused) {
    EXPECT_NE(message.find("no display"), std::string::npos);
    EXPECT_NE(message.find("ridora-sim"), std::string::npos);
    EXPECT_NE(message.find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
  }
}

// The offscreen driver appears twice on purpose: refused as a silent fallback, accepted when
// requested. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplay,
                         ::testing::Values(DisplayCase{"FallbackToOffscreen", "", "offscreen", true},
                                           DisplayCase{"FallbackToDummy", "", "dummy", true},
                                           DisplayCase{"OffscreenAskedFor", "offscreen", "offscreen", false},
                                           DisplayCase{"X11", "", "x11", false},
                                           DisplayCase{"Wayland", "", "wayland", false},
                                           DisplayCase{"Console", "", "KMSDRM", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
