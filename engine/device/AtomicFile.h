#pragma once
// Whole-file reads and crash-safe whole-file replacement.
//
// WriteFileAtomically writes the new contents to a temporary file in the same
// folder, flushes it to disk, renames it over the old file and flushes the
// folder, so a crash or power loss at any moment leaves either the complete
// old file or the complete new one, never a torn mix.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces (or creates) `path` with `contents`, creating missing parent
// folders. False with a readable reason in `error` when it cannot; the old
// file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

// The whole file, or nothing (with the reason in `error`) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);

}  // namespace engine
