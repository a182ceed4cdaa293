/*
 * Carries a program's command line into a running game and reports how the run went. ParseLaunch
 * comes first: it refuses the other program's flags, lets the engine take its own, has Configure
 * read the rest from options.extra and fills in the headless defaults. Attach then applies the
 * stored settings, lays the parsed choices over them and starts the walkthrough or the monkey. The
 * exit code and summary methods look those systems up in the world through app_, a plain pointer,
 * so the application must still exist when they are called.
 */
#include "game/Session.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/SculptedBody.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/JsonDocument.h"
#include "engine/device/AppInfo.h"
#include "game/state/ChapterTracker.h"
#include "game/walkthrough/Monkey.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/state/PlayerSettings.h"
#include "game/state/VariblesGlobal.h"

namespace game {
namespace {

// Flags the engine reads for one of the two programs only.
const std::vector<std::string> kWindowOnly = {"--window", "--fullscreen", "--screenshot",  "--stats",
                                              "--vsync",  "--shadows",    "--antialiasing", "--pass-times"};
// Configure accepts --monkey without asking which program is running, so its entry here is what
// keeps it out of the windowed game.
const std::vector<std::string> kHeadlessOnly = {"--seconds", "--frame-time", "--frame-time-jitter", "--monkey"};

// Compares each argument as a whole string, values included, and stops at the first match. It runs
// before any parsing, so the user is told which program takes the flag.
bool RefuseOtherProgramsFlags(int argc, char** argv, bool headless, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    for (const std::string& f : headless ? kWindowOnly : kHeadlessOnly) {
      if (flag != f) continue;
      error = headless ? flag + " is for the windowed game, ridora (ridora-sim draws nothing)"
                       : flag + " is for the headless runner, ridora-sim (the windowed game ends with --frames N)";
      return false;
    }
  }
  return true;
}

}  // namespace

bool Session::AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// The text is written by hand, so a flag added to Configure or to the lists above has to be added
// here as well.
const char* Session::Usage(bool headless) {
  if (headless)
    return "usage: ridora-sim [--scene NAME] [--mode ghost|classic|hard|easy] [--seed N]\n"
           "                  [--seconds S | --frames N] [--frame-time S] [--frame-time-jitter F]\n"
           "                  [--walkthrough FILE] [--data-dir DIR] [--content DIR] [--language NAME]\n"
           "                  [--monkey SECONDS]\n"
           "--frame-time-jitter F makes each frame's time up to F (a fraction, below 1) longer or shorter,\n"
           "  as a loaded machine's frames are (still reproducible for a seed).\n"
           "--monkey SECONDS plays random input through the game's own controls, checking it each frame.";
  return "usage: ridora [--scene NAME] [--mode ghost|classic|hard|easy] [--language NAME]\n"
         "              [--data-dir DIR] [--content DIR] [--window WxH] [--fullscreen] [--seed N]\n"
         "              [--frames N] [--screenshot FILE] [--walkthrough FILE]\n"
         "              [--stats] [--pass-times] [--vsync on|off] [--shadows off|low|high] [--antialiasing on|off]\n"
         "--walkthrough FILE plays a route with the player's inputs, then hands the game back to you\n"
         "  (with --stats or --frames the run ends with the route: a measurement).\n"
         "--stats prints frame statistics at the end (F3 shows them in the window);\n"
         "--pass-times adds each pass's milliseconds (waiting for each: slower).";
}

// The order matters: Configure reads the options.extra that the engine's parsing leaves, and the
// run length below needs the route that Configure loads.
bool Session::ParseLaunch(int argc, char** argv, bool headless, engine::AppOptions& options, std::string& error) {
  headless_ = headless;
  if (!RefuseOtherProgramsFlags(argc, argv, headless, error)) return false;
  if (!engine::ParseCommonFlags(argc, argv, options, error)) return false;
  if (headless && !options.seeded) {
    options.seed = 0;  // headless runs are reproducible by default
    options.seeded = true;
  }
  if (!Configure(options, error)) return false;
  if (!headless) return true;
  // A walkthrough ends the run itself: without --frames or --seconds the run
  // lasts the route's own time limit.
  if (!walkthrough_.empty() && options.frames < 0 && options.seconds < 0) options.seconds = route_.timeLimit + 5.0;
  // A negative frames and seconds mean "not given", and the first default to set seconds wins. A
  // route with a timeLimit of 60 gives 65, after which this test and the next fail; --monkey 30
  // alone gives 30, and neither gives 10.
  if (monkeySeconds_ > 0 && options.frames < 0 && options.seconds < 0) options.seconds = monkeySeconds_;
  if (options.frames < 0 && options.seconds < 0) options.seconds = 10.0;
  return true;
}

// Takes the next entry as a flag's value unless it starts with "--"; a missing value becomes the
// empty string, which each flag refuses. A branch that used its value steps over it with the extra
// ++i. When a flag is repeated, the last one counts.
bool Session::Configure(engine::AppOptions& options, std::string& error) {
  const auto& extra = options.extra;
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string& flag = extra[i];
    std::string value = i + 1 < extra.size() && extra[i + 1].rfind("--", 0) != 0 ? extra[i + 1] : "";
    if (flag == "--mode") {
      static const char* kModes[] = {"ghost", "classic", "hard", "easy"};
      // Cleared first, so that an unknown name after an earlier good --mode is still refused. The
      // index found is the stored mode: "hard" gives 2.
      mode_ = -1;
      for (int m = 0; m < 4; ++m)
        if (value == kModes[m]) mode_ = m;
      if (mode_ < 0) {
        error = "--mode must be ghost, classic, hard or easy, got \"" + value + "\"";
        return false;
      }
      ++i;
    } else if (flag == "--language") {
      static const char* kLanguages[] = {"English", "German", "Japanese", "Russian", "Spanish", "Turkish"};
      // Case is ignored in the comparison, but the table's spelling is what gets stored: "german"
      // selects "German". The casts to unsigned char are needed because tolower is undefined for
      // negative values, which bytes of non-ASCII input can be.
      language_.clear();
      for (const char* l : kLanguages) {
        std::string lower = l;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string given = value;
        for (auto& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == given) language_ = l;
      }
      if (language_.empty()) {
        error = "--language must be English, German, Japanese, Russian, Spanish or Turkish, got \"" + value + "\"";
        return false;
      }
      ++i;
    } else if (flag == "--walkthrough") {
      if (value.empty()) {
        error = "--walkthrough needs a file";
        return false;
      }
      walkthrough_ = value;
      // Loaded while parsing, so an unreadable route stops the program before the application
      // starts.
      if (!LoadWalkthroughRoute(walkthrough_, route_, error)) {
        error = "walkthrough " + error;
        return false;
      }
      ++i;
    } else if (flag == "--monkey") {
      char* end = nullptr;
      monkeySeconds_ = value.empty() ? 0.0 : std::strtod(value.c_str(), &end);
      // The empty test has to come first, since `end` is still null then. "30s" fails because
      // parsing stops at the "s", and the negated comparison refuses NaN along with zero and
      // negative numbers.
      if (value.empty() || *end != '\0' || !(monkeySeconds_ > 0)) {
        error = "--monkey needs a number of seconds above 0, got \"" + value + "\"";
        return false;
      }
      ++i;
    } else {
      // Stray values end up here too: in "--mode hard easy" the word "easy" is reported as an
      // unknown flag.
      error = "unknown flag \"" + flag + "\" (see --help)";
      return false;
    }
  }
  return true;
}

// The stored settings go in first so that the lines after them can override them. The future of
// the sound task is kept in clips_ because destroying one made by std::async waits for its task;
// dropped here, it would hold up the start until every sound was made.
void Session::Attach(engine::Application& app) {
  app_ = &app;
  PlayerSettings::ApplyAll();
  // The command line wins over the stored settings.
  if (app.options().fullscreen) engine::AppInfo::RequestFullscreen(true);
  // Takes the pending size request into variables nobody reads, so a stored size does not replace
  // the one given with --window.
  if (int w = 0, h = 0; app.options().windowGiven) engine::AppInfo::TakeWindowSizeRequest(w, h);
  // -1 means no --mode was given, and the stored mode stays.
  if (mode_ >= 0) VariblesGlobal::GameMode = mode_;
  if (!language_.empty()) VariblesGlobal::SelectLanguage = language_;
  // Called for its effect alone: Chapter() only looks the tracker up and reports 0 when there is
  // none.
  app.world().GetSystem<ChapterTracker>();
  // The opponents' bodies are meshed (or read from the data folder) while the
  // menus show, so the first level does not wait for them.
  engine::SculptedBody::Prepare(app.world(), {"Characters/Ridora", "Characters/Grandpa", "Characters/Dog"});
  // So are the generated sounds: made the first time one plays, a sighting's
  // sting or a door's creak held up that frame for tens of milliseconds.
  clips_ = std::async(std::launch::async, [] { engine::ClipLibrary::GenerateAll(); });
  // Headless, or measured in the window, the run ends with the route.
  const bool measured = app.options().stats || app.options().frames >= 0;
  if (!walkthrough_.empty()) app.world().GetSystem<Walkthrough>().Begin(route_, headless_ || measured);
  // In a headless run without --seed this is the 0 set by ParseLaunch, so the same play can be
  // repeated.
  if (monkeySeconds_ > 0) app.world().GetSystem<Monkey>().Begin(app.options().seed);
}

namespace {
std::string Quote(const std::string& s) { return engine::JsonValue::Quote(s); }
// Builds the inside of a JSON array; no scenes give an empty string, and so an empty array.
std::string VisitedList(const Monkey& monkey) {
  std::string out;
  for (const std::string& scene : monkey.visited()) out += (out.empty() ? "" : ", ") + Quote(scene);
  return out;
}
}  // namespace

// A system that is missing counts as a failure, and so does a route still under way when the run's
// time is up. Before Attach app_ is null, and both checks are skipped.
int Session::ExitCode() const {
  if (exitCode_ != 0) return exitCode_;
  if (monkeySeconds_ > 0 && app_) {
    const auto* monkey = app_->world().FindSystem<Monkey>();
    if (!monkey || !monkey->failure().empty()) return 1;
  }
  if (!walkthrough_.empty() && app_) {
    const auto* bot = app_->world().FindSystem<Walkthrough>();
    if (!bot || bot->status() != Walkthrough::Status::Completed) return 1;
  }
  return 0;
}

// Returns a piece of a JSON object, not a whole one: it starts with a comma, so the caller must
// already have written a field and must close the object itself. The walkthrough and monkey parts
// are empty when not asked for.
std::string Session::SummaryFields() const {
  using V = VariblesGlobal;
  return ", \"deaths\": " + std::to_string(V::Death) + ", \"level\": " + std::to_string(V::Level) +
         ", \"achievements\": [" + std::to_string(V::Achievement1) + ", " + std::to_string(V::Achievement2) + ", " +
         std::to_string(V::Achievement3) + ", " + std::to_string(V::Achievement4) + "]" + ", \"chapter\": " +
         std::to_string(Chapter()) + WalkthroughField() + MonkeyField();
}

int Session::Chapter() const {
  const auto* tracker = app_ ? app_->world().FindSystem<ChapterTracker>() : nullptr;
  return tracker ? tracker->chapter() : 0;
}

// Empty means no route was asked for or Attach has not run; "not started" means the world has no
// Walkthrough system.
std::string Session::RouteOutcome() const {
  if (walkthrough_.empty() || !app_) return {};
  const auto* bot = app_->world().FindSystem<Walkthrough>();
  return bot ? bot->Describe() : "not started";
}

std::string Session::WalkthroughField() const {
  if (walkthrough_.empty() || !app_) return {};
  const auto* bot = app_->world().FindSystem<Walkthrough>();
  return ", \"walkthrough\": " + Quote(bot ? bot->Describe() : "not started");
}

// The field is a plain string when the system is missing and an object otherwise, so a reader of
// the summary has to accept both. Names and the failure text go through Quote to keep the JSON
// valid whatever they contain.
std::string Session::MonkeyField() const {
  if (monkeySeconds_ <= 0 || !app_) return {};
  const auto* monkey = app_->world().FindSystem<Monkey>();
  if (!monkey) return ", \"monkey\": \"not started\"";
  return ", \"monkey\": {\"frames\": " + std::to_string(monkey->frames()) + ", \"scenes\": " +
         std::to_string(monkey->scenes()) + ", \"presses\": " + std::to_string(monkey->presses()) +
         ", \"links\": " + std::to_string(monkey->links()) + ", \"respawns\": " + std::to_string(monkey->respawns()) +
         ", \"shortcuts\": " + std::to_string(monkey->shortcuts()) + ", \"visited\": [" + VisitedList(*monkey) +
         "], \"failure\": " + Quote(monkey->failure()) + "}";
}

}  // namespace game
