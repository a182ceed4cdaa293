/*
 * Tests of the save file's contract: values written and committed come back as text, members the
 * writer did not touch survive, and each kind of failure raises a SaveError with its own reason.
 * Each test first makes a temporary folder, and the file it works on lies under that folder's
 * saves directory. Some tests put bytes on disk by hand to set up old or damaged files, then go
 * through the reader and writer. The last one kills a saving process again and again and checks
 * that what remains is one whole set of values.
 */
#include "platform/save/SaveFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/engine/device/TempDir.h"

namespace {

using platform::SaveError;
using platform::SaveFile;
using Reason = SaveError::Reason;
namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, with no error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the text is
// on hand for the next call.
void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::trunc) << text;
}

// Runs the call and returns the reason it raised. When nothing is raised the returned value is
// only a filler: the test has already failed by then, even if it expected WriteFailed. Exceptions
// of other types pass through.
template <class F>
Reason ReasonOf(F&& f) {
  try {
    f();
  } catch (const SaveError& e) {
    return e.reason();
  }
  ADD_FAILURE() << "no SaveError was raised";
  return Reason::WriteFailed;
}

TEST(SaveFile, WriteCommitAndReadBack) {
  ridora_test::TempDir dir;
  EXPECT_FALSE(SaveFile::RootExists("save.txt"));
  auto writer = SaveFile::OpenWriter("save.txt");
  writer.Write("Sensitivity", 0.4f);
  writer.Write("Level", 2);
  writer.Write("Achievement1", 1);
  writer.Commit();

  EXPECT_TRUE(SaveFile::RootExists("save.txt"));
  EXPECT_EQ(SaveFile::PathOf("save.txt"), dir / "saves/save.txt.json");
  auto reader = SaveFile::OpenReader("save.txt");
  // The float must be printed as a float: 0.4f widened to double would show as 0.4000000059604645.
  EXPECT_EQ(reader.ReadText("Sensitivity"), "0.4");
  EXPECT_EQ(reader.ReadText("Level"), "2");
  EXPECT_EQ(reader.ReadText("Achievement1"), "1");
  // Members keep the order they were written in.
  std::string text = ReadText(dir / "saves/save.txt.json");
  EXPECT_LT(text.find("\"Sensitivity\""), text.find("\"Level\""));
  EXPECT_LT(text.find("\"Level\""), text.find("\"Achievement1\""));
}

TEST(SaveFile, ExistingAndUnknownMembersSurviveASave) {
  ridora_test::TempDir dir;
  WriteText(dir / "saves/save.txt.json",
            R"({"Extra": {"nested": [1, "two", null]}, "Level": 1, "Note": "keep me"})");
  auto writer = SaveFile::OpenWriter("save.txt");
  writer.Write("Level", 2);
  writer.Write("Achievement4", 1);
  writer.Commit();

  auto reader = SaveFile::OpenReader("save.txt");
  // A member that is not text comes back as compact JSON, so the spaces of the original are gone.
  EXPECT_EQ(reader.ReadText("Extra"), R"({"nested":[1,"two",null]})");
  EXPECT_EQ(reader.ReadText("Note"), "keep me");  // a text member reads as its text
  EXPECT_EQ(reader.ReadText("Level"), "2");
  EXPECT_EQ(reader.ReadText("Achievement4"), "1");
  std::string text = ReadText(dir / "saves/save.txt.json");
  EXPECT_LT(text.find("\"Extra\""), text.find("\"Level\""));  // replaced in place
}

TEST(SaveFile, MissingRootAndMissingKeyRaise) {
  ridora_test::TempDir dir;
  // Only the reader needs an existing file; a writer on the same missing root opens and starts
  // empty.
  EXPECT_EQ(ReasonOf([] { SaveFile::OpenReader("save.txt"); }), Reason::NotFound);
  auto writer = SaveFile::OpenWriter("save.txt");  // a new root starts empty
  writer.Write("Level", 0);
  writer.Commit();
  auto reader = SaveFile::OpenReader("save.txt");
  EXPECT_FALSE(reader.HasKey("Sensitivity"));
  EXPECT_EQ(ReasonOf([&] { reader.ReadText("Sensitivity"); }), Reason::MissingKey);
}

TEST(SaveFile, InvalidFileRaisesAndIsLeftUntouched) {
  // In order: nothing at all, an object left open, two roots that are not objects, text after the
  // object, and bytes that are not valid UTF-8.
  const char* invalid[] = {"", "{\"Level\": 1", "[1, 2]", "\"text\"", "{\"Level\": 1} trailing",
                           "\xff\xfe{}"};
  for (const char* text : invalid) {
    ridora_test::TempDir dir;
    const std::string path = dir / "saves/save.txt.json";
    WriteText(path, text);
    // Existence is about the file being there, not about its content, so a damaged save still
    // counts as present.
    EXPECT_TRUE(SaveFile::RootExists("save.txt"));
    EXPECT_EQ(ReasonOf([] { SaveFile::OpenReader("save.txt"); }), Reason::Invalid) << text;
    EXPECT_EQ(ReasonOf([] { SaveFile::OpenWriter("save.txt"); }), Reason::Invalid) << text;
    EXPECT_EQ(ReadText(path), text);
  }
}

TEST(SaveFile, RootNamesCannotLeaveTheSavesFolder) {
  ridora_test::TempDir dir;
  // The last name needs its explicit length: built from the literal alone it would stop at the
  // null byte and become the valid name "a".
  const std::vector<std::string> roots = {"",    ".",           "..",   "../escape",
                                          "a/b", "/etc/passwd", "a\\b", std::string("a\0b", 3)};
  for (const std::string& root : roots) {
    EXPECT_EQ(ReasonOf([&] { SaveFile::OpenWriter(root); }), Reason::BadRootName) << root;
    EXPECT_EQ(ReasonOf([&] { SaveFile::RootExists(root); }), Reason::BadRootName) << root;
  }
}

TEST(SaveFile, NonFiniteFloatIsRefused) {
  ridora_test::TempDir dir;
  auto writer = SaveFile::OpenWriter("save.txt");
  // JSON has no form for NaN or infinity, so the write itself raises, before any commit.
  EXPECT_EQ(ReasonOf([&] { writer.Write("Sensitivity", std::numeric_limits<float>::quiet_NaN()); }),
            Reason::Invalid);
  EXPECT_EQ(ReasonOf([&] { writer.Write("Sensitivity", std::numeric_limits<float>::infinity()); }),
            Reason::Invalid);
}

TEST(SaveFile, FailedCommitRaisesAndKeepsTheOldFile) {
  ridora_test::TempDir dir;
  auto first = SaveFile::OpenWriter("save.txt");
  first.Write("Level", 1);
  first.Commit();
  const std::string path = SaveFile::PathOf("save.txt");
  const std::string before = ReadText(path);

  // A directory stands where the commit wants its temporary file, and its child keeps a plain
  // remove from clearing it.
  fs::create_directories(path + ".tmp/blocker");  // the temporary file cannot be made
  auto second = SaveFile::OpenWriter("save.txt");
  second.Write("Level", 2);
  EXPECT_EQ(ReasonOf([&] { second.Commit(); }), Reason::WriteFailed);
  EXPECT_EQ(ReadText(path), before);
}

// A save killed at any moment leaves a file that loads with one complete set
// of values: the old one or the new one, never a torn mix.
TEST(SaveFile, KilledDuringSavesAlwaysLeavesALoadableFile) {
  ridora_test::TempDir dir;
  const std::string bulk(64 * 1024, 'x');  // makes every write long enough to be interrupted
  // All three members derive from one number, so a mix of two saves shows up as a mismatch.
  // Dividing by 8 is exact in a float: 3 gives 0.375.
  auto save = [&](int value) {
    auto writer = SaveFile::OpenWriter("save.txt");
    writer.Write("Sensitivity", static_cast<float>(value) / 8);
    writer.Write("Level", value);
    writer.Write("Achievement1", value);
    writer.Commit();
  };
  // The saves below never write Bulk or Extra, so finding them later proves they were carried over
  // each time.
  WriteText(SaveFile::PathOf("save.txt"), "{\"Bulk\": \"" + bulk + "\", \"Extra\": 7}");
  auto start = std::chrono::steady_clock::now();
  save(0);
  auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

  // Kill moments spread over about four saves: some land inside a write, some
  // after one or more completed.
  std::mt19937 random(20240611);
  // The range follows the measured speed: a save of 500 microseconds gives delays from 0 to 3000.
  // The added 1000 keeps some spread even when a save is very quick.
  std::uniform_int_distribution<long> delayMicros(0, 4 * oneSave.count() + 1000);
  int lastValue = 0;
  int changes = 0;
  for (int round = 0; round < 30; ++round) {
    int firstSaved[2];
    ASSERT_EQ(::pipe(firstSaved), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit or the kill: returning or throwing would run the parent's
    // destructors and the rest of the test a second time.
    if (child == 0) {
      // Saves increasing values until killed (or, as a safety net, for 10 s),
      // telling the parent when the first one is complete.
      ::close(firstSaved[0]);
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (int v = lastValue + 1; std::chrono::steady_clock::now() < until; ++v) {
        try {
          save(v);
        } catch (...) {
          ::_exit(3);
        }
        if (v == lastValue + 1) (void)!::write(firstSaved[1], "s", 1);
      }
      ::_exit(0);
    }
    ::close(firstSaved[1]);
    // Every third round lets one save complete first, so the test sees the
    // file move on however fast or slow this machine saves.
    char byte;
    // The parent has closed its own write end, so if the child dies before its first save this
    // read ends instead of blocking for good.
    if (round % 3 == 0) (void)!::read(firstSaved[0], &byte, 1);
    ::close(firstSaved[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit of its own means a save threw (code 3) or the 10 s ran out (code 0); either way the
    // kill interrupted nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself in round " << round;

    auto reader = SaveFile::OpenReader("save.txt");  // raises if the file were torn
    int level = std::stoi(reader.ReadText("Level"));
    EXPECT_EQ(reader.ReadText("Achievement1"), std::to_string(level)) << "round " << round;
    EXPECT_FLOAT_EQ(std::stof(reader.ReadText("Sensitivity")), static_cast<float>(level) / 8);
    EXPECT_EQ(reader.ReadText("Extra"), "7");
    EXPECT_EQ(reader.ReadText("Bulk"), bulk);
    // Values only grow, so a lower level would mean that a completed save had been lost.
    EXPECT_GE(level, lastValue);
    if (level != lastValue) ++changes;
    lastValue = level;
  }
  // Rounds 0, 3, 6 and so on up to 27 wait for a completed save, and each of those ten must raise
  // the level.
  EXPECT_GE(changes, 10) << "saves did not complete between kills: the test did not exercise saving";
}

}  // namespace
