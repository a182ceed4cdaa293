/*
 * Holds named texts in one process-wide map and fills it from a JSON file. LoadFile adds to the
 * map through Set, so names already there are replaced when the file has them and kept when it
 * does not. Nothing here locks the map, so load before other threads read.
 */
#include "engine/device/Settings.h"

#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/device/AtomicFile.h"

namespace engine {
namespace {

// The transparent std::less<> lets Get search with a string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("engine.Settings", [] { Settings::Clear(); });

}  // namespace

std::string Settings::Get(std::string_view name, std::string_view fallback) {
  auto it = Values().find(name);
  return it == Values().end() || it->second.empty() ? std::string(fallback) : it->second;
}

void Settings::Set(std::string name, std::string value) { Values()[std::move(name)] = std::move(value); }

void Settings::Clear() { Values().clear(); }

bool Settings::LoadFile(const std::string& path) {
  std::error_code ec;
  // A path that cannot be examined also ends here, as if the file were missing.
  if (!std::filesystem::exists(path, ec)) return true;
  std::string error;
  std::optional<std::string> text = ReadWholeFile(path, error);
  if (!text) {
    Log::Warn("Settings: cannot read " + path + " (" + error + "); using the defaults.");
    return false;
  }
  nlohmann::json doc;
  std::vector<std::string> dropped;
  JsonReadLimits limits;
  limits.dropDeepMembers = true;
  if (!ParseBoundedJson(*text, path, doc, error, limits, &dropped) || !doc.is_object()) {
    Log::Warn("Settings: " + path + " is not a JSON object of names and texts" +
              (error.empty() ? std::string() : " (" + error + ")") + "; using the defaults.");
    return false;
  }
  // From here on, false means only that something was left out; the valid texts are still stored.
  bool ok = dropped.empty();
  for (const auto& key : dropped)
    Log::Warn("Settings: \"" + key + "\" in " + path + " is nested more than " + std::to_string(limits.maxDepth) +
              " levels deep; ignored.");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.value().is_string()) {
      Set(it.key(), it.value().get<std::string>());
    } else if (it.key() != "comment") {
      Log::Warn("Settings: \"" + it.key() + "\" in " + path + " must be a text; ignored.");
      ok = false;
    }
  }
  return ok;
}

}  // namespace engine
