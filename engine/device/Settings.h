#pragma once
// The game's settings: named texts read at start from the content's
// config/settings.json ({"name": "value", ...}), such as addresses the game
// opens. Process-wide; put back to empty between tests.

#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  // The setting's value, or `fallback` when it is not set or empty.
  static std::string Get(std::string_view name, std::string_view fallback = {});
  static void Set(std::string name, std::string value);
  // Reads a settings file; false (and a logged warning) when it exists but is
  // not a JSON object of texts. A missing file is not an error.
  static bool LoadFile(const std::string& path);
  static void Clear();
};

}  // namespace engine
