/*
 * Exercises saving and loading of the player's record, which lives in static fields of
 * VariblesGlobal, against a real JSON file in a temporary folder. A test puts values in those
 * fields or writes the file by hand, then calls LoadData or SaveData, or lets a world start the
 * save script, and compares both the fields and the file. Since the record is static, a test that
 * expects values from the file first overwrites the fields with different ones. Damaged files get
 * their own tests: the old file is set aside, a new save is begun and a notice is raised.
 */
#include "game/state/SaveLoadG.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"
#include "platform/save/SaveFile.h"
#include "tests/engine/device/TempDir.h"
#include "tests/game/state/SceneFixture.h"

namespace {

using game::SaveLoadG;
using game::VariblesGlobal;
namespace fs = std::filesystem;

class SaveLoadGTest : public ::testing::Test {
 protected:
  std::string SavePath() const { return dir_ / "saves/save.txt.json"; }

  // Raw file content, for checks on key order and on a file staying untouched. A file that cannot
  // be opened reads as an empty string.
  std::string FileText() const {
    std::ifstream in(SavePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Creates the folder first, because a test may call this before any save has made it. The
  // temporary stream closes at the end of the statement, so the text is on disk before a load
  // follows.
  void WriteFile(const std::string& text) const {
    fs::create_directories(dir_ / "saves");
    std::ofstream(SavePath(), std::ios::trunc) << text;
  }

  // Values the file is read back as.
  std::string Member(const std::string& key) const {
    // Opens a new reader on each call, so the answer reflects the file as it is now. The bare name
    // "save.txt" stands for the same file as SavePath(). Nested members come back as compact JSON,
    // such as [1,2].
    return platform::SaveFile::OpenReader("save.txt").ReadText(key);
  }

  // An object carrying the save script enters a world, made the way content
  // makes it (by its registered name), and the first frame runs its start.
  void StartSaveScript() {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("SaveLoadG");
    ASSERT_NE(type, nullptr) << "SaveLoadG is not registered for content";
    engine::World world;
    // The world is local and is gone when the helper returns, so callers can check only what
    // outlives it: the static record and the file.
    engine::GameObject* object = world.Spawn("SaveLoad");
    object->Attach(type->Create());
    world.Step(1.0f / 60);
  }

  // Changes memory only; the file keeps its content until a save or a load that rewrites it.
  void SetRecord(float sensitivity, int level, int a1, int a2, int a3, int a4) {
    VariblesGlobal::Sensitivity = sensitivity;
    VariblesGlobal::Level = level;
    VariblesGlobal::Achievement1 = a1;
    VariblesGlobal::Achievement2 = a2;
    VariblesGlobal::Achievement3 = a3;
    VariblesGlobal::Achievement4 = a4;
  }

  // The sensitivity goes through decimal text, so it is compared with float tolerance. The checks
  // are non-fatal, so one run lists every field that differs.
  void ExpectRecord(float sensitivity, int level, int a1, int a2, int a3, int a4) {
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, sensitivity);
    EXPECT_EQ(VariblesGlobal::Level, level);
    EXPECT_EQ(VariblesGlobal::Achievement1, a1);
    EXPECT_EQ(VariblesGlobal::Achievement2, a2);
    EXPECT_EQ(VariblesGlobal::Achievement3, a3);
    EXPECT_EQ(VariblesGlobal::Achievement4, a4);
  }

  ridora_test::TempDir dir_;
};

TEST_F(SaveLoadGTest, FirstStartWritesTheStartValues) {
  SaveLoadG::LoadData();  // the consent screen's early load finds nothing
  // A load without a file must not create one; the file appears only when the save script starts.
  EXPECT_FALSE(fs::exists(SavePath()));
  ExpectRecord(0.4f, 0, 0, 0, 0, 0);

  StartSaveScript();
  ASSERT_TRUE(fs::exists(SavePath()));
  // The shortest decimal form is expected, not the widened float 0.4000000059604645.
  EXPECT_EQ(Member("Sensitivity"), "0.4");
  for (const char* key : {"Level", "Achievement1", "Achievement2", "Achievement3", "Achievement4"}) {
    EXPECT_EQ(Member(key), "0") << key;
  }
  // Written in the program's order.
  std::string text = FileText();
  // A key that is absent would give npos, the largest position, and could pass as the right-hand
  // side; the Member checks above have already shown that the keys exist.
  EXPECT_LT(text.find("Sensitivity"), text.find("\"Level\""));
  EXPECT_LT(text.find("\"Level\""), text.find("Achievement1"));
  EXPECT_LT(text.find("Achievement3"), text.find("Achievement4"));
}

TEST_F(SaveLoadGTest, ProgressSurvivesARestart) {
  SetRecord(0.7f, 2, 1, 1, 0, 1);  // chapter 2 finished over the bridge, radio found
  SaveLoadG::SaveData();

  // Without this reset the final check would pass on values still in memory, even if nothing were
  // loaded.
  SetRecord(0.4f, 0, 0, 0, 0, 0);  // a new run of the program starts from the start values
  StartSaveScript();
  ExpectRecord(0.7f, 2, 1, 1, 0, 1);
}

TEST_F(SaveLoadGTest, LoadStoresEachValueAndRewritesTheFile) {
  // Values written as text and with odd spacing still load; the rewrite stores them as numbers.
  WriteFile(R"({"Level": "1", "Sensitivity": " 0.55 ", "Achievement1": 1, "Achievement2": 0,
               "Achievement3": 1, "Achievement4": 0, "Other": [1, 2]})");
  SaveLoadG::LoadData();
  ExpectRecord(0.55f, 1, 1, 0, 1, 0);
  EXPECT_EQ(Member("Level"), "1");
  EXPECT_EQ(Member("Sensitivity"), "0.55");
  EXPECT_EQ(Member("Other"), "[1,2]");  // a member the game does not know survives
}

// Loading goes in the order Sensitivity, Level, then the achievements, and stops at the first key
// that is missing or invalid. In the first case 0.9 is taken, Level is missing and stays 3, and
// Achievement1 stays 0 although the file holds 1.
TEST_F(SaveLoadGTest, AFailedLoadKeepsEarlierKeysAndDoesNotRewrite) {
  struct Case {
    const char* file;
    float sensitivity;  // the record after the load, from start values (0.4, 3, 0, 0, 0, 0)
    int level;
    int achievement1;
  };
  // Values are refused rather than bent to fit: 1.5 is not cut to 1, "nan" is not taken as a
  // sensitivity, and 99999999999 is beyond a 32-bit int, whose largest value is 2147483647.
  const Case cases[] = {
      // "Level" missing: the sensitivity is loaded, nothing after it is.
      {R"({"Sensitivity": 0.9, "Achievement1": 1, "Achievement2": 1, "Achievement3": 1, "Achievement4": 1})",
       0.9f, 3, 0},
      // An achievement that is not an integer: the keys before it are loaded.
      {R"({"Sensitivity": 0.6, "Level": 2, "Achievement1": 1, "Achievement2": "yes"})", 0.6f, 2, 1},
      {R"({"Sensitivity": 0.6, "Level": 1.5, "Achievement1": 1})", 0.6f, 3, 0},
      {R"({"Sensitivity": "fast", "Level": 2})", 0.4f, 3, 0},
      {R"({"Sensitivity": "nan", "Level": 2})", 0.4f, 3, 0},
      {R"({"Sensitivity": 0.6, "Level": 99999999999, "Achievement1": 1})", 0.6f, 3, 0},
  };
  for (const auto& c : cases) {
    // Level starts at 3, which no case has in its file, so a 3 afterwards means the key was not
    // loaded.
    SetRecord(0.4f, 3, 0, 0, 0, 0);
    WriteFile(c.file);
    // Created inside the loop and before the load, so a message from an earlier case cannot
    // satisfy this one.
    engine::LogCapture log;
    SaveLoadG::LoadData();
    EXPECT_TRUE(log.Contains("not fully loaded")) << c.file;
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, c.sensitivity) << c.file;
    EXPECT_EQ(VariblesGlobal::Level, c.level) << c.file;
    EXPECT_EQ(VariblesGlobal::Achievement1, c.achievement1) << c.file;
    EXPECT_EQ(FileText(), c.file) << "the file was rewritten after a failed load";
  }
}

// The damaged files kept beside the save.
std::vector<fs::path> DamagedCopies(const std::string& folder) {
  std::vector<fs::path> copies;
  // rfind with position 0 tests for a prefix, which leaves out the live save.txt.json. The
  // iterator throws if the folder does not exist.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("save.txt.damaged-", 0) == 0) copies.push_back(entry.path());
  return copies;
}

TEST_F(SaveLoadGTest, ADamagedFileIsKeptAsideTheNextSaveWorksAndThePlayerIsToldOnce) {
  const std::string broken = R"({"Sensitivity": 0.9, "Level": 2)";
  WriteFile(broken);
  // These differ from the 0.9 and 2 in the broken text, so the checks below can tell a save made
  // from memory from one salvaged out of the file.
  SetRecord(0.5f, 1, 1, 0, 0, 0);
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("level", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
    {"name": "SaveLoad", "components": [{"type": "SaveLoadG"}]}
  ]})"));
  fx.Step();  // the save script starts: the load finds the file damaged

  auto copies = DamagedCopies(dir_ / "saves");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(std::regex_match(copies[0].filename().string(), std::regex(R"(save\.txt\.damaged-\d{8}-\d{6}\.json)")))
      << copies[0];
  std::ifstream in(copies[0]);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), broken) << "the damaged file is kept as it was";
  ExpectRecord(0.5f, 1, 1, 0, 0, 0);
  EXPECT_EQ(Member("Level"), "1") << "a new save was started from the current values";
  ASSERT_NE(fx.Find("infobox"), nullptr);
  EXPECT_EQ(VariblesGlobal::infoboxText, SaveLoadG::kDamagedMessage);

  fx.StepSeconds(6.0f);
  // The first box has to be gone before the next save; otherwise the later check could not tell an
  // old box from a second notice.
  ASSERT_EQ(fx.Find("infobox"), nullptr);
  VariblesGlobal::Level = 2;
  SaveLoadG::SaveData();
  fx.Step(3);
  EXPECT_EQ(fx.Find("infobox"), nullptr) << "the player is told only once";
  EXPECT_EQ(Member("Level"), "2");
  EXPECT_EQ(DamagedCopies(dir_ / "saves").size(), 1u);
  // Scrambled so that the load has to bring everything back from the file: 0.5 from the fresh save
  // and Level 2 from the save just made.
  SetRecord(0.1f, 0, 0, 0, 0, 0);
  SaveLoadG::LoadData();
  ExpectRecord(0.5f, 2, 1, 0, 0, 0);
}

TEST_F(SaveLoadGTest, ASaveFindingTheFileDamagedAlsoStartsAfresh) {
  WriteFile("[1, 2");
  SetRecord(0.5f, 3, 0, 1, 0, 0);
  SaveLoadG::SaveData();
  EXPECT_EQ(DamagedCopies(dir_ / "saves").size(), 1u);
  EXPECT_EQ(Member("Level"), "3");
  // No save script runs in this test, so nothing has shown the notice and it is still waiting.
  EXPECT_TRUE(SaveLoadG::DamagedNoticePending()) << "told by the next save script that runs";
}

TEST_F(SaveLoadGTest, UnknownMembersSurviveEverySave) {
  WriteFile(R"({"Cloud": {"id": "abc", "at": 17}, "Sensitivity": 0.4, "Level": 0,
               "Achievement1": 0, "Achievement2": 0, "Achievement3": 0, "Achievement4": 0})");
  StartSaveScript();
  VariblesGlobal::Level = 1;
  VariblesGlobal::Achievement1 = 1;
  SaveLoadG::SaveData();
  // Only the sensitivity changes before this second save, so Level 1 and Achievement1 1 below show
  // that it kept what the first one wrote.
  VariblesGlobal::Sensitivity = 0.5f;
  SaveLoadG::SaveData();
  EXPECT_EQ(Member("Cloud"), R"({"id":"abc","at":17})");
  EXPECT_EQ(Member("Level"), "1");
  EXPECT_EQ(Member("Achievement1"), "1");
  EXPECT_EQ(Member("Sensitivity"), "0.5");
}

}  // namespace
