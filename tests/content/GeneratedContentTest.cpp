// The committed level files are what their generators write: every generator
// runs into a temporary folder and its output is compared byte for byte with
// content/. A stale file fails with the command that regenerates it.
//
// A new generator (a script under tools/level/ taking --out DIR) is one row
// of kGenerators; the folders it owns alone are listed there too, so a file
// left behind in them after a rename is caught as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/device/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Generator {
  const char* script;                    // from the repository root
  std::vector<std::string> ownedFolders;  // under content/: every file there comes from a generator
};

const std::vector<Generator> kGenerators = {
    {"tools/level/make_house.py", {"resources/House"}},
    {"tools/level/make_farm.py", {"resources/Farm"}},
};

fs::path SourceRoot() { return fs::path(RIDORA_SOURCE_CONTENT_DIR).parent_path(); }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  if (!fs::is_directory(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
  return files;
}

// One line for each generated file that content/ lacks or holds otherwise, and
// for each file in an owned folder that no generator wrote.
std::vector<std::string> StaleFiles(const fs::path& generated, const fs::path& committed,
                                    const std::vector<std::string>& ownedFolders) {
  std::vector<std::string> stale;
  const std::set<std::string> made = FilesUnder(generated);
  for (const std::string& file : made) {
    const fs::path mine = committed / file;
    if (!fs::exists(mine))
      stale.push_back("content/" + file + " is missing");
    else if (ReadAll(mine) != ReadAll(generated / file))
      stale.push_back("content/" + file + " differs from what the generator writes");
  }
  for (const std::string& folder : ownedFolders)
    for (const std::string& file : FilesUnder(committed / folder))
      if (!made.count(folder + "/" + file))
        stale.push_back("content/" + folder + "/" + file + " is written by no generator");
  return stale;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << "  " << line << "\n";
  return out.str();
}

TEST(GeneratedContent, CommittedFilesAreWhatTheGeneratorsWrite) {
  ridora_test::TempDir out(false);
  std::vector<std::string> owned;
  std::string commands;
  for (const Generator& g : kGenerators) {
    const std::string log = out / "generator.log";
    const std::string command = "python3 '" + (SourceRoot() / g.script).string() + "' --out '" +
                                out.path() + "/content' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << g.script << " failed:\n" << ReadAll(log);
    fs::remove(log);
    owned.insert(owned.end(), g.ownedFolders.begin(), g.ownedFolders.end());
    commands += std::string("  python3 ") + g.script + "\n";
  }
  const std::vector<std::string> stale = StaleFiles(fs::path(out.path()) / "content", RIDORA_SOURCE_CONTENT_DIR, owned);
  EXPECT_TRUE(stale.empty()) << "generated content is stale:\n"
                             << Lines(stale) << "regenerate it from the repository root with\n"
                             << commands << "and commit the result";
}

// The comparison itself, on a small fixture: a changed, a missing and a left-over file.
TEST(GeneratedContent, AChangedMissingOrLeftOverFileIsReported) {
  ridora_test::TempDir dir(false);
  const fs::path made = fs::path(dir.path()) / "made", committed = fs::path(dir.path()) / "committed";
  auto put = [](const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  };
  put(made / "scenes/level.json", "{\"objects\": []}\n");
  put(made / "resources/House/Wall.json", "wall\n");
  put(made / "resources/House/Door.json", "door\n");
  put(committed / "scenes/level.json", "{\"objects\": []}\n");
  put(committed / "scenes/handmade.json", "not owned\n");
  put(committed / "resources/House/Wall.json", "old wall\n");
  put(committed / "resources/House/Renamed.json", "left over\n");

  std::vector<std::string> stale = StaleFiles(made, committed, {"resources/House"});
  std::sort(stale.begin(), stale.end());
  EXPECT_EQ(stale, (std::vector<std::string>{
                       "content/resources/House/Door.json is missing",
                       "content/resources/House/Renamed.json is written by no generator",
                       "content/resources/House/Wall.json differs from what the generator writes",
                   }));
}

}  // namespace
