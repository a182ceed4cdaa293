#pragma once
// The key-value preference store: small settings that outlive the program
// (consent given, chosen options). Values live in memory and go to disk on
// Flush(), as one JSON file "preferences.json" in the application data folder
// (AppInfo::DataDir), replaced atomically.
//
// The file is read on first use. A missing or damaged file reads as an empty
// store (a damaged one is reported in the log and replaced by the next flush).
// Process-wide and main-thread only; ProcessState::ResetAll() forgets the
// values held in memory (the file is read again on next use).

#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static bool HasKey(std::string_view key);

  // The stored value, or `fallback` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);  // ints read as floats
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  // Sets a value in memory (replacing one of any type); Flush() stores it.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store to its file if anything changed since the last flush.
  // False (and an error in the log) when the file cannot be written; the
  // values stay in memory and the next flush tries again.
  static bool Flush();

  // Where the store lives: <data folder>/preferences.json.
  static std::string FilePath();

  // Forgets the values held in memory (also registered with ProcessState).
  static void Reset();
};

}  // namespace engine
