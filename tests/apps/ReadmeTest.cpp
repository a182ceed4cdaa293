// The README's data-folder layout is the one the game writes: the save and the
// preferences file sit where it says, under the folder --data-dir names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/device/AppInfo.h"
#include "engine/device/Preferences.h"
#include "game/state/SaveLoadG.h"
#include "platform/save/SaveFile.h"

namespace {

std::string Readme() {
  std::ifstream in(std::filesystem::path(RIDORA_SOURCE_CONTENT_DIR).parent_path() / "README.md");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Readme, TheDataFolderLayoutIsWhereTheGameWrites) {
  engine::AppInfo::SetDataDir("/data");
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty());
  EXPECT_EQ(platform::SaveFile::PathOf(game::SaveLoadG::kSaveRoot), "/data/saves/save.txt.json");
  EXPECT_EQ(engine::Preferences::FilePath(), "/data/preferences.json");
  EXPECT_NE(readme.find("  saves/save.txt.json "), std::string::npos);
  EXPECT_NE(readme.find("  preferences.json "), std::string::npos);
  EXPECT_NE(readme.find("`--data-dir DIR`"), std::string::npos);
}

}  // namespace
