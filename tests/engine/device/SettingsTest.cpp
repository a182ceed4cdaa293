/*
 * Loads a partly usable, a damaged and a missing settings file in turn, in one test because later
 * steps check that the values loaded earlier are still there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device/Settings.h"

namespace {

TEST(SettingsTest, FileValuesWinOverFallbacksAndBadFilesKeepTheDefaults) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("ridora-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "good.json") << R"({"storeLink": "https://example.org/x", "empty": "", "count": 3})";
  std::ofstream(dir / "bad.json") << "[1, 2";
  EXPECT_EQ(engine::Settings::Get("storeLink", "default"), "default");
  EXPECT_FALSE(engine::Settings::LoadFile((dir / "good.json").string()));  // "count" is not a text
  EXPECT_EQ(engine::Settings::Get("storeLink", "default"), "https://example.org/x");
  // An empty text counts as not set.
  EXPECT_EQ(engine::Settings::Get("empty", "fallback"), "fallback");
  EXPECT_EQ(engine::Settings::Get("count", "none"), "none");
  EXPECT_FALSE(engine::Settings::LoadFile((dir / "bad.json").string()));
  EXPECT_EQ(engine::Settings::Get("storeLink"), "https://example.org/x");  // unchanged
  // A missing file is not an error, unlike one that cannot be parsed.
  EXPECT_TRUE(engine::Settings::LoadFile((dir / "missing.json").string()));
  fs::remove_all(dir);
}

}  // namespace
