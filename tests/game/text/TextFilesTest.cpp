/*
 * Checks the game's translation files in two ways. The real files must load and pass
 * CheckTextFiles without a single error line, and a few lookups pin how the catalog falls back.
 * Then each entry of a damage table is applied to a private copy of the folder, and the check must
 * name the right file and fault. The real folder is only read; all edits happen in the copy, which
 * is removed after each case.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/text/TextCatalog.h"

namespace {

namespace fs = std::filesystem;
namespace text = game::text;

const std::string kTextDir = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/text";

// Puts all fault lines into one string, used both as the failure message and as the text searched
// for an expected fault.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(TextFiles, TheGamesFilesPassTheCheck) {
  std::vector<std::string> errors;
  text::CheckTextFiles(kTextDir, errors);
  EXPECT_TRUE(errors.empty()) << Join(errors);
}

TEST(TextFiles, EveryFileIsReadWithoutFaults) {
  std::vector<std::string> errors;
  const text::TextCatalog catalog = text::TextCatalog::Load(kTextDir, errors);
  EXPECT_TRUE(errors.empty()) << Join(errors);
  EXPECT_EQ(catalog.Find("menu.resume", text::LanguageIndex("Japanese")), "再開");
  EXPECT_EQ(catalog.Find("Text31", text::LanguageIndex("Japanese")), "MAIN MENU");  // stays English
  // A language without a file reads as English, while an unknown key, as in the next line, gives
  // an empty text instead of a fault.
  EXPECT_EQ(catalog.Find("menu.resume", text::LanguageIndex("French")), "RESUME");
  EXPECT_EQ(catalog.Find("no.such.key", 0), "");
}

// One change to a copy of the files, and a part of the fault it must report.
struct Damage {
  const char* name;
  const char* file;
  // Must match the file byte for byte, line breaks included, when it is not empty.
  const char* from;  // text replaced (first occurrence); empty: the file is removed
  const char* to;
  // Can differ from the damaged file: changing an English text in en.pot is reported against the
  // translation that still carries the old one.
  const char* reportedIn;  // the file the fault line names
  const char* fault;
};

class TextFileFaults : public testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    // The process id and the case name keep test processes and cases that run at the same time out
    // of each other's folders.
    dir_ = fs::temp_directory_path() / ("ridora-text-" + std::to_string(::getpid()) + "-" + GetParam().name);
    // Clears what an aborted run with the same id may have left, since copying onto existing files
    // would fail.
    fs::remove_all(dir_);
    fs::copy(kTextDir, dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Apply(const Damage& d) {
    const fs::path path = dir_ / d.file;
    if (std::string(d.from).empty()) {
      fs::remove(path);
      return;
    }
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string contents = ss.str();
    const size_t at = contents.find(d.from);
    // If the text to replace is no longer in the file, the case fails here with that text, rather
    // than running the check on an undamaged copy.
    ASSERT_NE(at, std::string::npos) << d.from;
    contents.replace(at, std::string(d.from).size(), d.to);
    std::ofstream(path) << contents;
  }

  fs::path dir_;
};

TEST_P(TextFileFaults, AreReportedByTheCheck) {
  Apply(GetParam());
  std::vector<std::string> errors;
  text::CheckTextFiles(dir_.string(), errors);
  const std::string all = Join(errors);
  // Fault lines carry the path followed by a colon, so the search for "/ja.po: " matches the file
  // a line is about and not a mere mention of its name.
  EXPECT_NE(all.find(std::string("/") + GetParam().reportedIn + ": "), std::string::npos) << all;
  EXPECT_NE(all.find(GetParam().fault), std::string::npos) << all;
}

// When a shipped text quoted here is reworded, its entry must follow. The first entry works
// because German covers Text1 to Text56 and the quotations, so a translated Text57 is an extra
// key. In the fuzzy entry the translation is still present, but the mark alone makes it count as
// missing.
const Damage kDamages[] = {
    {"fieldTranslatedOutsideItsCoverage", "de.po",
     "msgid \"You found an energy drink. Drink increases the speed.\"\nmsgstr \"\"",
     "msgid \"You found an energy drink. Drink increases the speed.\"\nmsgstr \"Energydrink gefunden.\"",
     "de.po", "extra key \"Text57\": stays English in German"},
    {"phraseWithoutTranslation", "ja.po", "msgstr \"再開\"", "msgstr \"\"", "ja.po",
     "missing key \"menu.resume\": no Japanese text"},
    {"fuzzyTranslationCountsAsMissing", "ru.po", "msgctxt \"menu.quit\"", "#, fuzzy\nmsgctxt \"menu.quit\"", "ru.po",
     "missing key \"menu.quit\""},
    {"coveredFieldWithoutTranslation", "es.po", "msgstr \"Los cartuchos han acabado.\"", "msgstr \"\"", "es.po",
     "missing key \"Text1\": no Spanish text"},
    {"keyTheTemplateLacks", "tr.po", "msgctxt \"menu.quit\"", "msgctxt \"menu.qiut\"", "tr.po",
     "extra key \"menu.qiut\": en.pot has no such text"},
    {"messageFieldMissingFromTheTemplate", "en.pot", "msgctxt \"Text5\"", "msgctxt \"Text5.old\"", "en.pot",
     "message field \"Text5\" is missing"},
    {"englishTextChangedUnderATranslation", "en.pot", "msgid \"RESUME\"", "msgid \"RESUME GAME\"", "ru.po",
     "\"menu.resume\": msgid differs from the English text"},
    {"keyTwice", "ru.po", "msgctxt \"menu.quit\"", "msgctxt \"menu.back\"", "ru.po", "key \"menu.back\" a second time"},
    {"entryWithoutKey", "de.po", "msgctxt \"menu.quit\"\n", "", "de.po", "an entry without msgctxt"},
    {"notUtf8", "tr.po", "charset=UTF-8", "charset=ISO-8859-9", "tr.po", "charset=UTF-8"},
    {"brokenSyntax", "es.po", "msgctxt \"menu.quit\"", "msgctxt menu.quit", "es.po", "expected a text in double quotes"},
    {"languageFileMissing", "ja.po", "", "", "ja.po", "cannot be read"},
};

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextFileFaults, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& c) { return std::string(c.param.name); });

}  // namespace
