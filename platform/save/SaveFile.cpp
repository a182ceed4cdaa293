/*
 * Turns a root name into a file path, and that file into the JSON object that a reader or writer
 * then works on. The operations that take a root go through PathOf first, so a bad name raises
 * before the disk is touched. Both open calls load through LoadDocument and differ only in what
 * they make of a missing file. No content is written here: that waits for the writer's commit, and
 * KeepDamaged only renames.
 */
#include "platform/save/SaveFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "platform/save/SaveDocument.h"

namespace platform {

namespace save_detail {

Document LoadDocument(const std::string& path) {
  std::error_code ec;
  // With the error_code overload, a path that cannot be examined counts as having no file instead
  // of raising a filesystem exception. A folder of that name is NotFound too.
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw SaveError(SaveError::Reason::NotFound, "no saved data at '" + path + "'");
  }
  std::string error;
  auto text = engine::ReadWholeFile(path, error);
  if (!text) throw SaveError(SaveError::Reason::Invalid, "cannot read saved data: " + error);
  Json parsed;
  std::vector<std::string> dropped;
  engine::JsonReadLimits limits;
  limits.dropDeepMembers = true;
  // Text such as "[1, 2]" can parse well and still not be an object. `error` may then be empty, so
  // the bracketed detail is added only when there is one.
  if (!engine::ParseBoundedJson(*text, path, parsed, error, limits, &dropped) || !parsed.is_object()) {
    throw SaveError(SaveError::Reason::Invalid, "the saved data at '" + path + "' is not a valid JSON object" +
                                                    (error.empty() ? std::string() : " (" + error + ")"));
  }
  for (const auto& key : dropped) {
    engine::Log::Warn("Save: \"" + key + "\" in '" + path + "' is nested more than " +
                      std::to_string(limits.maxDepth) + " levels deep; it was left out and the other values kept.");
  }
  return Document{std::move(parsed)};
}

}  // namespace save_detail

std::string SaveFile::Folder() { return engine::AppInfo::DataDir() + "/saves"; }

std::string SaveFile::PathOf(std::string_view root) {
  // The length 3 is spelled out because the set ends in a NUL character, which a plain literal
  // would lose. "save.txt" passes and becomes "save.txt.json".
  bool bad = root.empty() || root == "." || root == ".." ||
             root.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
  if (bad) {
    throw SaveError(SaveError::Reason::BadRootName,
                    "'" + std::string(root) + "' cannot be used as a save name");
  }
  return Folder() + "/" + std::string(root) + ".json";
}

bool SaveFile::RootExists(std::string_view root) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(root), ec);
}

SaveWriter SaveFile::OpenWriter(std::string_view root) {
  std::string path = PathOf(root);
  auto members = std::make_unique<SaveWriter::Members>();
  try {
    members->object = save_detail::LoadDocument(path).object;
  } catch (const SaveError& e) {
    // Only a missing file means an empty start. Invalid is passed on, since a later commit would
    // otherwise replace the unreadable file.
    if (e.reason() != SaveError::Reason::NotFound) throw;
  }
  return SaveWriter(std::move(path), std::move(members));
}

namespace {

// "20261225-014700" for the current time, in UTC.
std::string TimeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

std::string SaveFile::KeepDamaged(std::string_view root) {
  std::string path = PathOf(root);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw SaveError(SaveError::Reason::NotFound, "no saved data at '" + path + "'");
  }
  const std::string stem = Folder() + "/" + std::string(root) + ".damaged-" + TimeStamp();
  std::string copy = stem + ".json";
  // Two calls within one second get the same stamp: the first takes "<stem>.json", the next
  // "<stem>-2.json".
  for (int n = 2; std::filesystem::exists(copy, ec); ++n) copy = stem + "-" + std::to_string(n) + ".json";
  // After the rename the root has no file, so the next OpenWriter starts empty.
  std::filesystem::rename(path, copy, ec);
  if (ec) {
    throw SaveError(SaveError::Reason::WriteFailed,
                    "cannot move the damaged save '" + path + "' aside: " + ec.message());
  }
  return copy;
}

SaveReader SaveFile::OpenReader(std::string_view root) {
  std::string path = PathOf(root);
  auto members = std::make_unique<SaveReader::Members>();
  // Nothing is caught here, so NotFound reaches the caller, unlike in OpenWriter.
  members->object = save_detail::LoadDocument(path).object;
  return SaveReader(std::move(path), std::move(members));
}

}  // namespace platform
