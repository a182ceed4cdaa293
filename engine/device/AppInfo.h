#pragma once
// Facts about the running application and the device it runs on: where its
// data lives, its version and identifier, the system language, the screen
// size, and the frame-rate settings the window follows.
//
// Process-wide; every setting goes back to its start value on
// ProcessState::ResetAll().

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AppInfo {
 public:
  static constexpr const char* kIdentifier = "com.ridora.escape";

  // ---- data folder ---------------------------------------------------------
  // The application's persistent data folder: the folder given with
  // SetDataDir (the --data-dir flag), else $XDG_DATA_HOME/ridora, else
  // ~/.local/share/ridora. The folder is not created here; writers create it.
  static std::string DataDir();
  // Overrides the data folder (empty: back to the default).
  static void SetDataDir(std::string dir);
  // The default folder for the given environment values (either may be null).
  static std::string DefaultDataDir(const char* xdgDataHome, const char* home);

  // ---- content folder --------------------------------------------------------
  // The content folder the running application reads (the application sets
  // it as it starts); empty until then, and readers then search for it.
  static std::string ContentDir();
  static void SetContentDir(std::string dir);

  // ---- build and identity ----------------------------------------------------
  static std::string Version();     // from the build, e.g. "0.1.0"
  static std::string Identifier();  // "com.ridora.escape"

  // ---- language --------------------------------------------------------------
  // English name of the system language ("English", "Russian", ...), read from
  // LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order. "English" for the
  // C/POSIX locale or no setting, "Unknown" for a language not in the table.
  static std::string SystemLanguage();
  // The same mapping for one locale text ("ru_RU.UTF-8", "de", "pt-BR", ...).
  static std::string LanguageFromLocale(std::string_view locale);

  // ---- screen ------------------------------------------------------------
  // The size of the drawing area in pixels; the window sets it, headless runs
  // keep 1280x720.
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  // ---- frame pacing (read by the window) -----------------------------------
  // Frames per second to aim for; -1 means no cap.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Vertical blanks per frame: 0 off, 1 every blank, 2 every second blank.
  static int VSyncCount();
  static void SetVSyncCount(int count);

  // ---- window mode (the player's settings ask, the window applies) ---------
  static void RequestFullscreen(bool on);
  static void RequestWindowSize(int width, int height);
  // The window takes a pending request once (false: none since the last take).
  static bool TakeFullscreenRequest(bool& on);
  static bool TakeWindowSizeRequest(int& width, int& height);
  // Whether the window is full screen now (the window reports it).
  static bool Fullscreen();
  static void SetFullscreenState(bool on);
  // The player switched full screen on or off at the window itself (F11):
  // the listener (the player's settings) keeps the choice for the next start.
  static void SetFullscreenSwitchListener(std::function<void(bool on)> listener);
  static void NoteFullscreenSwitched(bool on);

  // Puts every setting back to its start value (also registered with ProcessState).
  static void Reset();
};

}  // namespace engine
