#include "engine/device/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "tests/engine/device/TempDir.h"

namespace {

using engine::Preferences;
namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::trunc) << text;
}

TEST(Preferences, ValuesSurviveFlushAndReload) {
  ridora_test::TempDir dir;
  EXPECT_FALSE(Preferences::HasKey("com.ridora.escape_privacy"));
  Preferences::SetInt("com.ridora.escape_privacy", 1);
  Preferences::SetFloat("volume", 0.25f);
  Preferences::SetString("name", "Ридора");
  ASSERT_TRUE(Preferences::Flush());
  EXPECT_EQ(Preferences::FilePath(), dir / "preferences.json");

  engine::ProcessState::ResetAll();  // forget memory; the file is read again
  engine::AppInfo::SetDataDir(dir.path());
  EXPECT_TRUE(Preferences::HasKey("com.ridora.escape_privacy"));
  EXPECT_EQ(Preferences::GetInt("com.ridora.escape_privacy"), 1);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("name"), "Ридора");
}

TEST(Preferences, MissingKeysAndOtherTypesGiveTheFallback) {
  ridora_test::TempDir dir;
  Preferences::SetString("text", "7");
  Preferences::SetFloat("ratio", 1.5f);
  Preferences::SetInt("count", 3);
  EXPECT_EQ(Preferences::GetInt("absent", -4), -4);
  EXPECT_EQ(Preferences::GetInt("text", 9), 9);
  EXPECT_EQ(Preferences::GetInt("ratio", 9), 9);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("count"), 3.0f);  // an int reads as a float
  EXPECT_EQ(Preferences::GetString("count", "none"), "none");

  Preferences::SetInt("text", 5);  // a set replaces a value of another type
  EXPECT_EQ(Preferences::GetInt("text"), 5);
  Preferences::DeleteKey("text");
  EXPECT_FALSE(Preferences::HasKey("text"));
}

TEST(Preferences, MissingOrDamagedFileReadsAsEmpty) {
  const char* damaged[] = {"", "{\"a\": 1", "[1, 2, 3]", "\x01\x02garbage", "42"};
  for (const char* text : damaged) {
    ridora_test::TempDir dir;
    engine::ProcessState::ResetAll();
    engine::AppInfo::SetDataDir(dir.path());
    WriteText(dir / "preferences.json", text);
    engine::LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("a")) << "file: " << text;
    EXPECT_EQ(Preferences::GetInt("a", 11), 11);
    EXPECT_TRUE(log.Contains("not a valid preference file")) << "file: " << text;

    // The next flush replaces the damaged file with a valid one.
    Preferences::SetInt("a", 2);
    ASSERT_TRUE(Preferences::Flush());
    engine::ProcessState::ResetAll();
    engine::AppInfo::SetDataDir(dir.path());
    EXPECT_EQ(Preferences::GetInt("a"), 2);
  }
  ridora_test::TempDir empty;  // no file at all: empty, and no complaint
  engine::LogCapture log;
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_TRUE(log.Records().empty());
}

TEST(Preferences, FlushReplacesTheFileInsteadOfRewritingIt) {
  ridora_test::TempDir dir;
  Preferences::SetString("v", "old");
  ASSERT_TRUE(Preferences::Flush());
  const std::string path = Preferences::FilePath();
  const std::string oldText = ReadText(path);

  // A reader that opened the old file keeps reading the complete old file:
  // the new contents went to a new file renamed over the old name.
  std::ifstream heldOpen(path);
  Preferences::SetString("v", std::string(100000, 'n'));
  ASSERT_TRUE(Preferences::Flush());
  std::stringstream held;
  held << heldOpen.rdbuf();
  EXPECT_EQ(held.str(), oldText);
  EXPECT_NE(ReadText(path).find(std::string(100000, 'n')), std::string::npos);

  // Nothing but the store itself is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"preferences.json"});
}

TEST(Preferences, FailedFlushKeepsOldFileAndValues) {
  ridora_test::TempDir dir;
  Preferences::SetInt("k", 1);
  ASSERT_TRUE(Preferences::Flush());
  const std::string path = Preferences::FilePath();
  const std::string oldText = ReadText(path);

  // The temporary file's name is taken by a folder: the write cannot happen.
  fs::create_directory(path + ".tmp");
  fs::create_directory(path + ".tmp/blocker");
  Preferences::SetInt("k", 2);
  engine::LogCapture log;
  EXPECT_FALSE(Preferences::Flush());
  EXPECT_TRUE(log.ContainsError("Preferences"));
  EXPECT_EQ(ReadText(path), oldText);
  EXPECT_EQ(Preferences::GetInt("k"), 2);  // still held in memory

  fs::remove_all(path + ".tmp");  // the next flush succeeds
  EXPECT_TRUE(Preferences::Flush());
  engine::ProcessState::ResetAll();
  engine::AppInfo::SetDataDir(dir.path());
  EXPECT_EQ(Preferences::GetInt("k"), 2);
}

TEST(Preferences, FlushCreatesTheDataFolder) {
  ridora_test::TempDir dir;
  engine::AppInfo::SetDataDir(dir / "nested/data");
  Preferences::SetInt("k", 4);
  ASSERT_TRUE(Preferences::Flush());
  EXPECT_TRUE(fs::exists(dir / "nested/data/preferences.json"));
}

}  // namespace
