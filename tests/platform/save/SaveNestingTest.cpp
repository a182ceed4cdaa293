// A save holding a member nested far too deep: it loads with that member
// refused (and logged), the others kept, and saving afterwards works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "platform/save/SaveFile.h"
#include "tests/engine/device/TempDir.h"

namespace {

using platform::SaveFile;

// Balanced brackets, so the text is well-formed JSON whatever the depth: 3 gives [[[]]].
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(SaveNesting, DeepMemberIsRefusedTheOthersKeptAndTheNextSaveWorks) {
  ridora_test::TempDir dir;
  std::string path = SaveFile::PathOf("save.txt");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The deep member sits between two ordinary ones, so the parser has to get past it and still
  // pick up Note.
  std::ofstream(path) << R"({"Level": 2, "Extra": )" << Nested(100000) << R"(, "Note": "keep me"})";
  // Set up before the file is opened, so that the message logged on loading is captured.
  engine::LogCapture log;
  {
    auto reader = SaveFile::OpenReader("save.txt");
    EXPECT_EQ(reader.ReadText("Level"), "2");
    EXPECT_EQ(reader.ReadText("Note"), "keep me");
    EXPECT_FALSE(reader.HasKey("Extra"));
  }
  EXPECT_TRUE(log.Contains("\"Extra\" in '" + path + "' is nested more than 200 levels deep"));
  auto writer = SaveFile::OpenWriter("save.txt");
  writer.Write("Level", 3);
  writer.Commit();
  // The writer loaded the same file without the deep member, so its commit drops Extra from disk
  // while Note is carried over.
  auto reader = SaveFile::OpenReader("save.txt");
  EXPECT_EQ(reader.ReadText("Level"), "3");
  EXPECT_EQ(reader.ReadText("Note"), "keep me");
  EXPECT_FALSE(reader.HasKey("Extra"));
}

// Here the nesting is the root itself, so there is no member to drop and nothing to keep: opening
// raises.
TEST(SaveNesting, DeepRootIsAnInvalidSave) {
  ridora_test::TempDir dir;
  std::string path = SaveFile::PathOf("save.txt");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << Nested(100000);
  EXPECT_THROW(SaveFile::OpenReader("save.txt"), platform::SaveError);
}

}  // namespace
