#pragma once
// Shared by the fuzz targets: a private data folder for the run, and a check
// that stops the fuzzer (as a crash) when an invariant does not hold.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"

namespace fuzz {

// "fuzz-data" in the working folder (run.sh runs each target in a temporary
// one), made the application data folder; log output off.
inline const std::string& DataDir() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::current_path() / "fuzz-data").string();
    std::filesystem::create_directories(d + "/saves");
    engine::AppInfo::SetDataDir(d);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return d;
  }();
  return dir;
}

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr, "the fuzz data folder is writable");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace fuzz
