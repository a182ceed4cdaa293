// The content check on front-end faults: a button calling an operation no
// script offers, or one its target does not carry, and a script that loads a
// scene the content does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "tests/engine/device/TempDir.h"

namespace {

// Writes a small content tree with one correct button and several faults, checks the scene once
// and looks for each fault's message in the collected list.
TEST(ButtonCheckTest, UnknownOperationsWrongTargetsAndMissingScenesAreFaults) {
  ridora_test::TempDir dir(false);
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "resources");
  // "Back" has a correct button but a Scene that does not exist. "Typo" carries no SceneBack,
  // which makes it the wrong target for "Elsewhere".
  std::ofstream(dir / "scenes/menu.json") << R"({"objects": [
    {"name": "Back", "components": [{"type": "SceneBack", "Scene": "nowhere"},
      {"type": "Button", "onClick": [{"target": "Back", "component": "SceneBack", "method": "GoBack"}]}]},
    {"name": "Typo", "components": [
      {"type": "Button", "onClick": [{"target": "Back", "component": "SceneBack", "method": "GoBak"}]}]},
    {"name": "Elsewhere", "components": [
      {"type": "Button", "onClick": [{"target": "Typo", "component": "SceneBack", "method": "GoBack"}]}]},
    {"name": "Lost", "components": [
      {"type": "Button", "onClick": [{"targetName": "Nobody", "component": "SceneBack", "method": "GoBack"}]}]},
    {"name": "Chapters", "components": [{"type": "selectchapter"}]}]})";
  std::ofstream(dir / "scenes/main.json") << R"({"objects": []})";
  engine::ContentLoader loader(dir.path());
  std::vector<std::string> errors;
  EXPECT_FALSE(loader.CheckScene("menu", errors));
  // Looks for part of a message, so the order of the errors does not matter.
  auto has = [&](const std::string& part) {
    for (const auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  };
  // Joined so that a failed expectation prints every reported error.
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  EXPECT_TRUE(has("\"Back\" SceneBack.Scene names the scene \"nowhere\", which is not under content/scenes")) << all;
  EXPECT_TRUE(has("button \"Typo\" calls SceneBack.GoBak, which is not a registered operation")) << all;
  EXPECT_TRUE(has("button \"Elsewhere\" calls SceneBack.GoBack on \"Typo\", which has no component offering it")) << all;
  EXPECT_TRUE(has("button \"Lost\" calls SceneBack.GoBack on \"Nobody\", which is not in the scene")) << all;
  // The JSON never mentions "game2"; the name comes from what the check knows about the
  // selectchapter script.
  EXPECT_TRUE(has("selectchapter loads the scene \"game2\", which is not under content/scenes")) << all;
  // The word button matters here: "Back" is rightly reported for its Scene field, but that message
  // does not contain this text.
  EXPECT_FALSE(has("button \"Back\"")) << "a good button is not reported:\n" << all;
}

}  // namespace
