/*
 * Holds the application's process-wide settings and answers questions about its environment: where
 * data is kept, which language the system uses, and how the screen and window are set up. Every
 * setter and getter works on one shared Settings object, reached through State(). Fullscreen and
 * window size changes travel as requests: one caller leaves a request, another takes it once, and
 * the fullscreen state is recorded separately. Language detection goes from environment variables
 * through a locale string to a language name.
 */
#include "engine/device/AppInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 720;

struct Settings {
  std::string dataDir;  // empty: the XDG default
  std::string contentDir;
  int screenWidth = kDefaultScreenWidth;
  int screenHeight = kDefaultScreenHeight;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  // -1 means no request, 0 asks for windowed and 1 for fullscreen.
  int fullscreenRequest = -1;
  // Zero means no request; real requests are clamped to at least 64, so the two cannot be
  // confused.
  int windowWidthRequest = 0, windowHeightRequest = 0;
  bool fullscreen = false;
  std::function<void(bool)> fullscreenSwitchListener;
};

// The object is built on the first call, so code that runs during static initialisation can use it
// whatever order the source files are initialised in.
Settings& State() {
  static Settings settings;
  return settings;
}

[[maybe_unused]] const bool kResetRegistered =
    ProcessState::RegisterReset("engine::AppInfo", [] { AppInfo::Reset(); });

// ISO 639 language codes and the language names the game knows them by.
constexpr std::array<std::pair<std::string_view, std::string_view>, 48> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bs", "Bosnian"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};
constexpr std::string_view kChinese = "Chinese";

// The language part of a locale: "pt_BR.UTF-8@euro" -> "pt", lower case.
std::string LanguageCode(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return code;
}

// LANGUAGE is a colon-separated list of preferences; the first entry counts.
std::string_view FirstListEntry(std::string_view list) {
  // Without a colon, find returns npos and substr keeps the whole string.
  return list.substr(0, list.find(':'));
}

}  // namespace

std::string AppInfo::DefaultDataDir(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/ridora";
  // With no usable home directory, the path is relative to the working directory.
  std::string base = (home && home[0]) ? home : ".";
  return base + "/.local/share/ridora";
}

std::string AppInfo::DataDir() {
  // An explicit directory wins; otherwise the environment is read again on each call.
  if (!State().dataDir.empty()) return State().dataDir;
  return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void AppInfo::SetDataDir(std::string dir) { State().dataDir = std::move(dir); }

std::string AppInfo::ContentDir() { return State().contentDir; }

void AppInfo::SetContentDir(std::string dir) { State().contentDir = std::move(dir); }

std::string AppInfo::Version() { return RIDORA_VERSION; }

std::string AppInfo::Identifier() { return kIdentifier; }

std::string AppInfo::LanguageFromLocale(std::string_view locale) {
  std::string code = LanguageCode(locale);
  // The code is already lower case and cut at the dot, so "C.UTF-8" arrives here as "c". A locale
  // that starts with a separator gives an empty code.
  if (code.empty() || code == "c" || code == "posix") return "English";
  if (code == "zh") return std::string(kChinese);
  // Only the language part is compared: "pt_BR" and "pt_PT" both give "Portuguese".
  auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                         [&](const auto& entry) { return entry.first == code; });
  return it == kLanguages.end() ? "Unknown" : std::string(it->second);
}

std::string AppInfo::SystemLanguage() {
  // The order is the priority. An unset or empty variable passes to the next one, but any other
  // value settles the result, even if it maps to "Unknown". LANGUAGE="de:en" gives "German";
  // LANGUAGE=":en" has an empty first entry, so LC_ALL is tried next.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value) continue;
    std::string_view locale = std::string_view(value);
    if (std::string_view(variable) == "LANGUAGE") locale = FirstListEntry(locale);
    if (!locale.empty()) return LanguageFromLocale(locale);
  }
  return "English";
}

int AppInfo::ScreenWidth() { return State().screenWidth; }
int AppInfo::ScreenHeight() { return State().screenHeight; }

void AppInfo::SetScreenSize(int width, int height) {
  // At least 1 each way, so an aspect ratio never divides by zero.
  State().screenWidth = std::max(width, 1);
  State().screenHeight = std::max(height, 1);
}

int AppInfo::TargetFrameRate() { return State().targetFrameRate; }

void AppInfo::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates are all stored as -1.
  State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

int AppInfo::VSyncCount() { return State().vSyncCount; }

void AppInfo::SetVSyncCount(int count) { State().vSyncCount = std::clamp(count, 0, 4); }

void AppInfo::RequestFullscreen(bool on) { State().fullscreenRequest = on ? 1 : 0; }

void AppInfo::RequestWindowSize(int width, int height) {
  State().windowWidthRequest = std::clamp(width, 64, 16384);
  State().windowHeightRequest = std::clamp(height, 64, 16384);
}

bool AppInfo::TakeFullscreenRequest(bool& on) {
  // Reading also clears the request, so each is delivered once. If several were made since the
  // last take, only the latest is seen; with none, `on` is left untouched.
  int r = std::exchange(State().fullscreenRequest, -1);
  if (r < 0) return false;
  on = r == 1;
  return true;
}

bool AppInfo::TakeWindowSizeRequest(int& width, int& height) {
  Settings& s = State();
  // Testing the width is enough, because both sizes are set and cleared together.
  if (s.windowWidthRequest <= 0) return false;
  width = std::exchange(s.windowWidthRequest, 0);
  height = std::exchange(s.windowHeightRequest, 0);
  return true;
}

bool AppInfo::Fullscreen() { return State().fullscreen; }
void AppInfo::SetFullscreenState(bool on) { State().fullscreen = on; }

void AppInfo::SetFullscreenSwitchListener(std::function<void(bool on)> listener) {
  State().fullscreenSwitchListener = std::move(listener);
}

void AppInfo::NoteFullscreenSwitched(bool on) {
  // Stored before the listener runs, so a listener that calls Fullscreen() sees the new state.
  // SetFullscreenState stores it without notifying.
  State().fullscreen = on;
  if (State().fullscreenSwitchListener) State().fullscreenSwitchListener(on);
}

// Replacing the whole object also drops pending requests and the listener, and covers fields added
// to Settings later.
void AppInfo::Reset() { State() = Settings{}; }

}  // namespace engine
