#pragma once
// The settings a desktop player looks for, kept in the preference store under
// "settings.<name>" and applied the moment they change: brightness, master /
// music / effects volume, invert look, field of view, full screen, window
// size, vertical sync, touch controls, shadow quality, antialiasing,
// resolution, automatic quality, ads (kept by the ad manager under its own key
// "ads"), and the language of this run (the language is not stored:
// every start follows the device language again).
// The look sensitivity lives in the save file (VariblesGlobal::Sensitivity).
//
// A new setting is one entry in the table in PlayerSettings.cpp; the settings
// panel shows a row for it when the panel's content names it (SettingRow).

#include <functional>
#include <string>
#include <vector>

namespace game {

struct PlayerSetting {
  enum class Kind { Range, Toggle, Choice };
  std::string name;    // "brightness"
  std::string phrase;  // caption phrase ("menu.brightness")
  Kind kind = Kind::Range;
  float min = 0, max = 1, step = 0.1f, start = 0;
  std::vector<std::string> choices;  // Choice: the labels (phrase keys or plain text)
  bool stored = true;                // false: this run only
  std::function<std::string(float)> format;  // Range: the value as shown
  std::function<void(float)> apply;
  std::function<float()> current;    // not stored: where the value lives
};

class PlayerSettings {
 public:
  // The answer to the personalised-ads question (VariblesGlobal::AdmobNPA).
  static constexpr const char* kAdmobNpaKey = "com.ridora.escape_npa";

  static const std::vector<PlayerSetting>& All();
  static const PlayerSetting* Find(const std::string& name);

  // The value (stored, else its start value); 0 for an unknown name.
  static float Get(const std::string& name);
  // Clamps to the setting's range (choices: an index), stores, flushes and applies.
  static void Set(const std::string& name, float value);
  // One step up (+1) or down (-1): ranges move by their step, toggles flip,
  // choices go round.
  static void Step(const std::string& name, int direction);
  // The value as the settings panel shows it, in the chosen language.
  static std::string ValueText(const std::string& name);
  // Applies every setting and reads the ads answer back (program start);
  // from then on full screen switched at the window (F11) is stored too.
  static void ApplyAll();

  // Readers for the game.
  static bool InvertLook();
  static float FieldOfView();
  enum class Touch { Automatic = 0, Shown = 1, Hidden = 2 };
  static Touch TouchControls();
  // The window sizes the window-size setting offers.
  static const std::vector<std::pair<int, int>>& WindowSizes();
};

}  // namespace game
