// Preferences and settings files holding a member nested far too deep: the
// member is refused, the others are kept and the next save works.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Preferences.h"
#include "engine/device/Settings.h"
#include "tests/engine/device/TempDir.h"

namespace {

// Nested(3) gives "[[[]]]": valid JSON whose only unusual property is its depth.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Nesting, DeepPreferenceIsRefusedTheOthersKeptAndFlushWorks) {
  ridora_test::TempDir dir;
  // The deep member sits between two ordinary ones, so "Name" is found only if reading carries on
  // correctly after the refused value.
  std::ofstream(engine::Preferences::FilePath()) << R"({"Level": 3, "Deep": )" << Nested(100000)
                                                 << R"(, "Name": "kept"})";
  engine::LogCapture log;
  EXPECT_EQ(engine::Preferences::GetInt("Level", 0), 3);
  EXPECT_EQ(engine::Preferences::GetString("Name", ""), "kept");
  EXPECT_FALSE(engine::Preferences::HasKey("Deep"));
  EXPECT_TRUE(log.Contains("\"Deep\" in '" + engine::Preferences::FilePath() + "' is nested more than 200 levels deep"));
  engine::Preferences::SetInt("Level", 4);
  ASSERT_TRUE(engine::Preferences::Flush());
  // The refused member is not carried along: the flushed file no longer mentions it.
  EXPECT_EQ(ReadText(engine::Preferences::FilePath()).find("Deep"), std::string::npos);
  // The 4 was flushed before this Reset, so reading it back shows that the saved file is valid
  // again.
  engine::Preferences::Reset();
  EXPECT_EQ(engine::Preferences::GetInt("Level", 0), 4);
}

TEST(Nesting, DeepSettingIsIgnoredTheOthersKept) {
  ridora_test::TempDir dir;
  std::string path = dir / "settings.json";
  // Here the depth lies inside an object member, and the message still names the outer key "deep".
  std::ofstream(path) << R"({"quality": "low", "deep": {"a": )" << Nested(100000) << R"(}, "lang": "en"})";
  engine::LogCapture log;
  // False reports that something was ignored, not that nothing was loaded: the two text settings
  // are available afterwards.
  EXPECT_FALSE(engine::Settings::LoadFile(path));
  EXPECT_EQ(engine::Settings::Get("quality", "high"), "low");
  EXPECT_EQ(engine::Settings::Get("lang", ""), "en");
  EXPECT_EQ(engine::Settings::Get("deep", "none"), "none");
  EXPECT_TRUE(log.Contains("\"deep\" in " + path + " is nested more than 200 levels deep"));
}

}  // namespace
