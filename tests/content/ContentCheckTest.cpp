/*
 * Runs the content loader's own checks over the source content, which must give no errors, and
 * over a temporary copy with one misspelt component type, which must fail with a message naming
 * the file and the type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentLoader.h"

namespace fs = std::filesystem;

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(ContentCheckTest, EverySceneAndResourceIsClean) {
  engine::ContentLoader loader(RIDORA_SOURCE_CONTENT_DIR);
  std::vector<std::string> errors;
  // Both loops add to one list, so a failure prints the problems of all resources and scenes
  // together.
  for (const auto& r : loader.ResourcePaths()) loader.CheckResource(r, errors);
  for (const auto& s : loader.SceneNames()) loader.CheckScene(s, errors);
  EXPECT_TRUE(errors.empty()) << Join(errors);
  // With no scenes found the loop above would check nothing and still pass.
  EXPECT_FALSE(loader.SceneNames().empty());
}

TEST(ContentCheckTest, ABrokenCopyOfASceneIsReportedPrecisely) {
  fs::path dir = fs::temp_directory_path() / ("ridora-check-" + std::to_string(::getpid()));
  // A failed ASSERT below returns before the final removal, and copying onto leftover files would
  // throw.
  fs::remove_all(dir);
  fs::copy(RIDORA_SOURCE_CONTENT_DIR, dir, fs::copy_options::recursive);
  {
    std::ifstream in(dir / "scenes/sandbox.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    auto at = text.find("\"type\": \"Mover\"");
    ASSERT_NE(at, std::string::npos);
    // 15 is the length of the matched text, quotes included; only the first match changes.
    text.replace(at, 15, "\"type\": \"Mvoer\"");
    // The temporary stream closes at the end of this statement, so the loader below reads the
    // finished file.
    std::ofstream(dir / "scenes/sandbox.json") << text;
  }
  engine::ContentLoader loader(dir.string());
  std::vector<std::string> errors;
  EXPECT_FALSE(loader.CheckScene("sandbox", errors));
  std::string all = Join(errors);
  EXPECT_NE(all.find("sandbox.json"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown component type \"Mvoer\""), std::string::npos) << all;
  fs::remove_all(dir);
}

}  // namespace
