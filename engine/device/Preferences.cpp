/*
 * Keeps one JSON object in memory as the preference store and ties it to the file path it was read
 * from. Reads and changes go through Values(), which loads the file on first use and again when
 * the data folder has changed. Changes only mark the store dirty; Flush() writes the whole object
 * and clears the mark. There is no lock around the shared Store.
 */
#include "engine/device/Preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct Store {
  std::optional<std::string> loadedFrom;  // the file the values came from
  Json values = Json::object();
  // True while memory holds changes the file lacks: set by the changing calls, cleared by a load
  // or a successful flush.
  bool dirty = false;
};

Store& State() {
  static Store store;
  return store;
}

[[maybe_unused]] const bool kResetRegistered =
    ProcessState::RegisterReset("engine::Preferences", [] { Preferences::Reset(); });

// Every failure yields an empty object, never another JSON type, because the callers look up and
// insert by key.
Json ReadStoreFile(const std::string& path) {
  std::error_code ec;
  // With `ec` given, a path that cannot be examined does not throw; it counts as missing.
  if (!std::filesystem::exists(path, ec)) return Json::object();
  std::string error;
  auto text = ReadWholeFile(path, error);
  if (!text) {
    Log::Warn("Preferences: " + error + "; starting with no preferences.");
    return Json::object();
  }
  Json parsed;
  std::vector<std::string> dropped;
  JsonReadLimits limits;
  limits.dropDeepMembers = true;
  if (!ParseBoundedJson(*text, path, parsed, error, limits, &dropped) || !parsed.is_object()) {
    Log::Warn("Preferences: '" + path + "' is not a valid preference file" +
              (error.empty() ? std::string() : " (" + error + ")") +
              "; starting with no preferences (the file is replaced on the next save).");
    return Json::object();
  }
  for (const auto& key : dropped) {
    Log::Warn("Preferences: \"" + key + "\" in '" + path + "' is nested more than " +
              std::to_string(limits.maxDepth) + " levels deep; it was left out and the other values kept.");
  }
  return parsed;
}

// The values, read from the current data folder's file on first use.
Json& Values() {
  Store& store = State();
  std::string path = Preferences::FilePath();
  // An empty optional differs from any path, so the first use loads. After a change of data folder
  // the next access loads the new file and discards unflushed changes to the old one, so flush
  // before switching.
  if (store.loadedFrom != path) {
    store.values = ReadStoreFile(path);
    store.loadedFrom = path;
    store.dirty = false;
  }
  return store.values;
}

// The pointer leads into the store itself; use it before the next change or reload.
const Json* Find(std::string_view key) {
  const Json& values = Values();
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

void Set(std::string_view key, Json value) {
  // Values() must run before the mark is set: a load inside it clears `dirty`, which would lose
  // this change at the next flush.
  Values()[std::string(key)] = std::move(value);
  State().dirty = true;
}

}  // namespace

bool Preferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

int Preferences::GetInt(std::string_view key, int fallback) {
  const Json* v = Find(key);
  // A number stored with a fraction part, even 3.0, is not an integer here and gives the fallback.
  if (!v || !v->is_number_integer()) return fallback;
  auto n = v->get<long long>();
  // Values outside int give the fallback rather than wrap: 3000000000 is above 2147483647, so it
  // is not cast.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(n);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const Json* v = Find(key);
  if (!v || !v->is_number()) return fallback;
  return v->get<float>();
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const Json* v = Find(key);
  if (!v || !v->is_string()) return std::string(fallback);
  return v->get<std::string>();
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity; such a value would make the file unreadable.
  if (!std::isfinite(value)) {
    Log::Warn("Preferences: ignored a non-finite value for '" + std::string(key) + "'.");
    return;
  }
  Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
  Json& values = Values();
  auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  State().dirty = true;
}

void Preferences::DeleteAll() {
  // Going through Values() records the path as loaded; otherwise the next access would read the
  // old file and bring the deleted values back.
  Values() = Json::object();
  State().dirty = true;
}

bool Preferences::Flush() {
  // Called before the dirty check on purpose: if the data folder changed, this reloads and clears
  // the mark, so values from the old folder are not written into the new one.
  Json& values = Values();
  if (!State().dirty) return true;
  std::string error;
  // Invalid UTF-8 in a string is written with replacement characters rather than failing.
  std::string text = values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!WriteFileAtomically(FilePath(), text, error)) {
    Log::Error("Preferences: " + error + ". Check that the data folder is writable (see --data-dir).");
    return false;
  }
  // Reached only after a successful write, so a failed flush leaves the mark set for another try.
  State().dirty = false;
  return true;
}

std::string Preferences::FilePath() { return AppInfo::DataDir() + "/preferences.json"; }

// Clears `loadedFrom` too, which forces a fresh read; changes not yet flushed are lost.
void Preferences::Reset() { State() = Store{}; }

}  // namespace engine
