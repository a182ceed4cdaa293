/*
 * Feeds PO text held in strings to ParsePo and checks the entries, header fields and error
 * messages that come back. Valid input is compared value by value, while a table of broken inputs
 * runs as one test per row with its expected line and fault. PoQuote is checked by parsing what it
 * wrote. The last test goes through ReadPoFile, to see a missing path reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/PoFile.h"

namespace {

using engine::ParsePo;
using engine::PoFile;

TEST(PoFile, ReadsEntriesWithContextContinuationLinesEscapesAndFlags) {
  // A byte order mark, a CRLF line end, comments and obsolete "#~" lines are mixed in; they must
  // neither fail the parse nor turn into entries.
  const std::string source =
      "\xEF\xBB\xBF# translator comment\r\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: ru\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#. a note from the developers\n"
      "msgctxt \"Text36\"\n"
      "msgid \"\"\n"
      "\"Went\\n\"\n"
      "\" fishing\"\n"
      "msgstr \"Ушёл\\n\" \"\"\n"
      "\" на рыбалку \\\"\\\\\\t\"\n"
      "#, fuzzy, c-format\n"
      "msgctxt \"menu.quit\"\n"
      "msgid \"QUIT\"\n"
      "msgstr \"ВЫЙТИ\"\n"
      "#~ msgctxt \"old\"\n"
      "#~ msgid \"gone\"\n"
      "msgid \"no context\"\n"
      "msgstr \"\"\n";
  PoFile file;
  std::string error;
  ASSERT_TRUE(ParsePo(source, "ru.po", file, error)) << error;
  EXPECT_EQ(engine::PoHeaderField(file.header, "Language"), "ru");
  EXPECT_EQ(engine::PoHeaderField(file.header, "Content-Type"), "text/plain; charset=UTF-8");
  EXPECT_EQ(engine::PoHeaderField(file.header, "Plural-Forms"), "");
  // The entry with the empty msgid and no context becomes the header and is not counted here.
  ASSERT_EQ(file.entries.size(), 3u);
  EXPECT_EQ(file.entries[0].context, "Text36");
  EXPECT_EQ(file.entries[0].id, "Went\n fishing");
  // Neighbouring quoted pieces are joined with nothing between them, whether they share a line or
  // not, and an empty piece adds nothing.
  EXPECT_EQ(file.entries[0].text, "Ушёл\n на рыбалку \"\\\t");
  EXPECT_FALSE(file.entries[0].fuzzy);
  EXPECT_EQ(file.entries[0].line, 8);
  // The flag line stands after the msgstr of entry 0, so it belongs to the entry that follows it.
  EXPECT_TRUE(file.entries[1].fuzzy);
  EXPECT_EQ(file.entries[1].text, "ВЫЙТИ");
  // Neither "menu.quit" nor the obsolete "old" may carry over into an entry without a msgctxt.
  EXPECT_EQ(file.entries[2].context, "");
  EXPECT_EQ(file.entries[2].id, "no context");
}

struct BadCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* source;
  const char* fault;  // part of the message, after "bad.po: line N: "
  int line;
};

class PoFileFaults : public testing::TestWithParam<BadCase> {};

TEST_P(PoFileFaults, AreReportedWithFileAndLine) {
  PoFile file;
  std::string error;
  EXPECT_FALSE(ParsePo(GetParam().source, "bad.po", file, error));
  EXPECT_NE(error.find("bad.po: line " + std::to_string(GetParam().line) + ": "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

const BadCase kBadCases[] = {
    {"msgstrWithoutMsgid", "msgstr \"x\"\n", "msgstr without a msgid", 1},
    {"msgctxtBeforeTheMsgstr", "msgctxt \"a\"\nmsgid \"b\"\n\nmsgctxt \"c\"\n", "msgctxt in the middle", 4},
    {"entryCutOffAtTheEnd", "msgctxt \"a\"\nmsgid \"b\"\n", "has a msgid but no msgstr", 2},
    {"unclosedQuote", "msgid \"a\nmsgstr \"\"\n", "a text is not closed", 1},
    {"unquotedText", "msgid a\nmsgstr \"\"\n", "expected a text in double quotes", 1},
    {"textAfterTheClosingQuote", "msgid \"a\"b\"\nmsgstr \"\"\n", "text after the closing double quote", 1},
    {"unknownEscape", "msgid \"a\\q\"\nmsgstr \"\"\n", "unknown escape \\q", 1},
    {"unknownKeyword", "msgid \"a\"\nmsgtext \"\"\n", "unknown keyword \"msgtext\"", 2},
    {"pluralForms", "msgid \"a\"\nmsgid_plural \"as\"\n", "plural forms", 2},
    {"textOutsideAnEntry", "\"floating\"\n", "outside an entry", 1},
    {"secondHeader", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"\"\nmsgstr \"\"\n", "a second header", 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, PoFileFaults, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& c) { return std::string(c.param.name); });

TEST(PoFile, AFileOverTheSizeBoundIsRefusedUnread) {
  PoFile file;
  std::string error;
  // Made of '#', the text would otherwise pass as one long comment, so its size is what gets it
  // refused.
  EXPECT_FALSE(ParsePo(std::string(engine::kPoMaxBytes + 1, '#'), "huge.po", file, error));
  EXPECT_NE(error.find("huge.po: larger than 8 MB"), std::string::npos) << error;
}

TEST(PoFile, QuotedTextsReadBackUnchanged) {
  for (const std::string text : {"plain", "two\nlines", "ends with a break\n", "quote \" back\\slash\ttab", ""}) {
    // The context keeps the empty text from being taken for the header. The source also ends
    // without a line break, so the entry is closed by the end of the text.
    const std::string source = "msgctxt \"k\"\nmsgid " + engine::PoQuote(text) + "\nmsgstr " + engine::PoQuote(text);
    PoFile file;
    std::string error;
    ASSERT_TRUE(ParsePo(source, "round.po", file, error)) << error;
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].id, text);
    EXPECT_EQ(file.entries[0].text, text);
  }
}

TEST(PoFile, AMissingFileNamesItsPath) {
  PoFile file;
  std::string error;
  EXPECT_FALSE(engine::ReadPoFile("/nonexistent/ridora/xx.po", file, error));
  EXPECT_NE(error.find("/nonexistent/ridora/xx.po: cannot be read"), std::string::npos) << error;
}

}  // namespace
