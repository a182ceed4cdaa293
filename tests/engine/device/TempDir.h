#pragma once
// A fresh folder under the system temporary folder, removed with everything in
// it when the object goes away. With `asDataDir` it also becomes the
// application data folder, so nothing a test saves reaches the user's own.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/device/AppInfo.h"

namespace ridora_test {

class TempDir {
 public:
  explicit TempDir(bool asDataDir = true) {
    // Not "ridora-test-<digits>": that is a test program's own root (the test main).
    std::string pattern = (std::filesystem::temp_directory_path() / "ridora-tempdir-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    if (asDataDir) engine::AppInfo::SetDataDir(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace ridora_test
