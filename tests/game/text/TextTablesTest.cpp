/*
 * Tests the message texts a player sees: which fields each language translates, a sample of exact
 * wordings, how the language is chosen, and the labels that show a field. ApplyLanguage fills one
 * set of static strings, so each call overwrites the previous language and tests copy the texts
 * before switching. The table tests call it directly; the fill and label tests load a scene
 * holding the text prefab, where the device language or VariblesGlobal::SelectLanguage decides.
 * The coverage rule is written out here a second time, so the game's own rule is checked against
 * an independent one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/Pictures.h"
#include "game/text/TextCatalog.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/state/SceneFixture.h"

namespace {

using game::VariblesGlobal;
using game::VariblesGlobalText;
namespace text = game::text;

// The same order as the texts in the rows of TellingRowsInAllSixLanguages, which are read with an
// index into this list.
const std::vector<std::string> kLanguages = {"English", "Russian", "German", "Turkish", "Spanish", "Japanese"};

// Table position of a field name: Text1 is 0, NO_translate2 is 62.
int Index(const std::string& field) {
  if (field == "NO_translate1") return 61;
  if (field == "NO_translate2") return 62;
  // "Text25" gives "25" and so position 24. A name without a number after its fourth character
  // makes stoi throw.
  return std::stoi(field.substr(4)) - 1;
}

// Which fields each language writes, as the coverage table gives it.
bool Covers(const std::string& language, int index) {
  const int n = index + 1;  // Text number; 62, 63 are the two quotations
  const bool quote = index >= 61;
  // German and Turkish leave out Text57 to Text61 but have the quotations; Spanish lacks those as
  // well. Japanese also skips Text29 to Text35 and Text43. English falls through to false, since
  // it is the text the others are compared with.
  if (language == "Russian") return true;
  if (language == "German" || language == "Turkish") return n <= 56 || quote;
  if (language == "Spanish") return n <= 56;
  if (language == "Japanese") return n <= 28 || (n >= 36 && n <= 42) || (n >= 44 && n <= 56);
  return false;
}

// Copies the strings, because the fields themselves change with the next ApplyLanguage.
std::vector<std::string> Snapshot() {
  std::vector<std::string> out;
  for (const std::string* field : VariblesGlobalText::Fields()) out.push_back(*field);
  return out;
}

// Device language through the environment the engine reads, put back afterwards.
class DeviceLanguage {
 public:
  // Clears all four variables so that the given locale alone decides, whatever the machine has
  // set. LANGUAGE is set after the loop, which would otherwise remove it again. The object must be
  // created before the scene loads, as loading already fills the texts.
  explicit DeviceLanguage(const char* locale) {
    for (const char* v : kVariables) {
      const char* old = std::getenv(v);
      // A variable that was not set is kept apart from one set to an empty string, so that each
      // can be put back as it was.
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      ::unsetenv(v);
    }
    ::setenv("LANGUAGE", locale, 1);
  }
  ~DeviceLanguage() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
  }

 private:
  // Shared by constructor and destructor: saved_[i] belongs to kVariables[i].
  static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

const char* kTextScene = R"({"objects": [{"prefab": "text"}]})";

// Holds only while nothing in the process has filled the static fields, so it has to run before
// any test that applies a language.
TEST(TextTables, FieldsAreEmptyBeforeTheFirstFill) {
  for (const std::string* field : VariblesGlobalText::Fields()) EXPECT_EQ(*field, "");
}

TEST(TextTables, EveryLanguageCoversExactlyItsFields) {
  VariblesGlobalText::ApplyLanguage("English");
  const std::vector<std::string> english = Snapshot();
  for (const std::string& e : english) EXPECT_FALSE(e.empty());
  // Translations that happen to be spelled as in English.
  const std::set<std::pair<std::string, int>> sameAsEnglish = {{"German", Index("Text25")}};
  for (const std::string& language : kLanguages) {
    VariblesGlobalText::ApplyLanguage(language);
    const std::vector<std::string> now = Snapshot();
    for (int i = 0; i < text::kFieldCount; ++i) {
      SCOPED_TRACE(language + " " + VariblesGlobalText::FieldNames()[static_cast<size_t>(i)]);
      EXPECT_FALSE(now[static_cast<size_t>(i)].empty());
      const bool english_text = now[static_cast<size_t>(i)] == english[static_cast<size_t>(i)];
      if (Covers(language, i) && !sameAsEnglish.count({language, i})) {
        EXPECT_FALSE(english_text) << "should be translated";
      } else if (!Covers(language, i)) {
        EXPECT_TRUE(english_text) << "should stay English";
      }
    }
  }
}

TEST(TextTables, TheGameFollowsTheCoverageTable) {
  for (const std::string& language : kLanguages) {
    for (int i = 0; i < text::kFieldCount; ++i) {
      const char* field = VariblesGlobalText::FieldNames()[static_cast<size_t>(i)];
      // Asks the game's rule directly, without looking at texts, so a wrong rule shows even where
      // a translation equals the English.
      EXPECT_EQ(text::TranslatesField(language, field), Covers(language, i)) << language << " " << field;
    }
  }
}

TEST(TextTables, TranslationsKeepTheLineBreaks) {
  VariblesGlobalText::ApplyLanguage("English");
  const std::vector<std::string> english = Snapshot();
  for (const std::string& language : kLanguages) {
    VariblesGlobalText::ApplyLanguage(language);
    const std::vector<std::string> now = Snapshot();
    for (size_t i = 0; i < now.size(); ++i) {
      // Only the number of breaks has to agree, not their place: "Village\n DERUVOVOZE" and
      // "Pueblo \nDERUVOVOZE" both have one.
      EXPECT_EQ(std::count(now[i].begin(), now[i].end(), '\n'), std::count(english[i].begin(), english[i].end(), '\n'))
          << language << " " << VariblesGlobalText::FieldNames()[i] << ": " << now[i];
    }
  }
}

TEST(TextTables, TellingRowsInAllSixLanguages) {
  struct Row {
    const char* field;
    std::vector<const char*> texts;  // English, Russian, German, Turkish, Spanish, Japanese; null: English
  };
  const std::vector<Row> rows = {
      {"Text1", {"No more bullets.", "Закончились патроны.", "Keine Munition mehr.", "Daha fazla mühimmat yok.",
                 "Los cartuchos han acabado.", "弾薬が終わりました。"}},
      {"Text25", {"START", "СТАРТ", "START", "BAŞLANGIÇ", "ARRANQUE", "スタート"}},
      {"Text31", {"MAIN MENU", "НА ГЛАВНУЮ", "HAUPTSEITE", "ANA", "A la página PRINCIPAL.", nullptr}},
      {"Text37", {"Ghost", "Призрак", "Geist", "Ruh", "Un fantasma", "幽霊"}},
      {"Text39", {"Heavy", "Тяжелый", "Schwer", "Zor", "Dificíl", "ハード"}},
      {"Text47", {"Village\n DERUVOVOZE", "Деревня\n DERUVOVOZE", "Dorf\n DERUVOVOZE", "Köy\n DERUVOVOZE",
                  "Pueblo \nDERUVOVOZE", "村\nパンセルヒル"}},
      {"Text56", {"Easy mode. Grandma and grandpa are very slow.", "Легкий режим. Бабка и дед очень медленные.",
                  "Leichtes Spielmodus. Oma und Opa sind sehr langsam.",
                  "Kolay oyun modu. Büyükanne ve büyükbaba çok yavaş.", "Modo fácil. Abuela y abuelo son muy lentos.",
                  "イージーモード。お祖母ちゃんとお祖父ちゃんは大変に遅いです。"}},
      {"Text57", {"You found an energy drink. Drink increases the speed.",
                  "Вы нашли энергетический напиток. Напиток увеличивает скорость.", nullptr, nullptr, nullptr,
                  nullptr}},
  };
  for (const Row& row : rows) {
    // The address of a static string stays valid across ApplyLanguage and only its content
    // changes, so it is looked up once per row.
    const std::string* field = VariblesGlobalText::Fields()[static_cast<size_t>(Index(row.field))];
    for (size_t l = 0; l < kLanguages.size(); ++l) {
      VariblesGlobalText::ApplyLanguage(kLanguages[l]);
      // A null entry expects the English text: Text57 in German must read "You found an energy
      // drink. Drink increases the speed."
      EXPECT_EQ(*field, row.texts[l] ? row.texts[l] : row.texts[0]) << row.field << " in " << kLanguages[l];
    }
  }
}

// Compared character by character, spacing and spelling included, so any edit to these English
// texts has to be made here too.
TEST(TextTables, EnglishKeepsItsExactWording) {
  VariblesGlobalText::ApplyLanguage("English");
  EXPECT_EQ(VariblesGlobalText::Text10, "You found the second part of the stun gun. Assemble it it on the workbench.");
  EXPECT_EQ(VariblesGlobalText::Text12, "You need something sharp to break the safe. \nA screwdriver will do.");
  EXPECT_EQ(VariblesGlobalText::Text36, "Went\n fishing");
  EXPECT_EQ(VariblesGlobalText::Text44, "You need a hammer and nails ,\n to retair the ladder.");
  EXPECT_EQ(VariblesGlobalText::Text61, "Turn on the radio.");
  EXPECT_EQ(VariblesGlobalText::NO_translate2,
            "Remember that all through history, \nthere have been tyrants and \nmurderers, and for a time, they "
            "\nseem invincible.But in the end, \nthey always fall.Always.");
}

TEST(TextFill, DeviceFrenchGivesEnglish) {
  DeviceLanguage french("fr_FR.UTF-8");
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("main", kTextScene));
  auto* table = fx.world().FindComponents<VariblesGlobalText>().front();
  // The table keeps the detected name even though no French texts exist; only the texts fall back
  // to English.
  EXPECT_EQ(table->SelectLanguage, "French");
  VariblesGlobalText::ApplyLanguage("English");
  const std::vector<std::string> english = Snapshot();
  table->Fill();
  EXPECT_EQ(Snapshot(), english);

  VariblesGlobal::SelectLanguage = "French";
  table->Fill();
  EXPECT_EQ(table->SelectLanguage, "French");
  EXPECT_EQ(Snapshot(), english);
}

TEST(TextFill, ChoiceOverridesTheDeviceAndNamesMatchExactly) {
  DeviceLanguage russian("ru_RU.UTF-8");
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("main", kTextScene));
  // Already translated without a Step, so the fill happens while the scene loads.
  EXPECT_EQ(VariblesGlobalText::Text25, "СТАРТ");
  auto* table = fx.world().FindComponents<VariblesGlobalText>().front();
  EXPECT_EQ(table->SelectLanguage, "Russian");
  VariblesGlobal::SelectLanguage = "german";  // case matters
  table->Fill();
  // "german" matches no language and gives the English "Ghost", neither the German "Geist" nor the
  // Russian "Призрак" that was there before the fill.
  EXPECT_EQ(VariblesGlobalText::Text37, "Ghost");
}

// The fields are static and still hold Russian when Japanese is applied. Those that Japanese does
// not cover must be set back to English, not merely skipped.
TEST(TextFill, JapaneseAfterRussianLeavesNoRussianBehind) {
  DeviceLanguage russian("ru");
  testfix::SceneFixture fx;
  ASSERT_TRUE(fx.Load("main", kTextScene));
  EXPECT_EQ(VariblesGlobalText::Text29, "ПОБЕДА!");
  VariblesGlobal::SelectLanguage = "Japanese";
  ASSERT_TRUE(fx.Load("main", kTextScene));  // the language change reloads the menu
  EXPECT_EQ(fx.world().FindComponents<VariblesGlobalText>().front()->SelectLanguage, "Japanese");
  const char* english[] = {"WIN!", "RATE IT!", "MAIN MENU", "Close",
                           "You are in a safe area. \nPlease give 1 minute. \nDo you like to play?",
                           "Yes, I liked it.", "Did not like."};
  // Field numbers start at 1 and positions at 0: Text29 is Fields()[28] and english[0], Text35 is
  // Fields()[34] and english[6].
  for (int n = 29; n <= 35; ++n) EXPECT_EQ(*VariblesGlobalText::Fields()[static_cast<size_t>(n - 1)], english[n - 29]);
  EXPECT_EQ(VariblesGlobalText::Text43, "Game mode.");
  EXPECT_EQ(VariblesGlobalText::Text57, "You found an energy drink. Drink increases the speed.");
  EXPECT_EQ(VariblesGlobalText::Text37, "幽霊");
}

// The text prefab is included so that the load fills the fields the label reads. The label starts
// as "made with", which shows whether the component replaced it.
std::string PicturesScene(int number) {
  return R"({"objects": [{"prefab": "text"}, {"name": "Sign", "components": [
    {"type": "TextMesh", "text": "made with"}, {"type": "Pictures", "Number": )" +
         std::to_string(number) + "}]}]}";
}

TEST(Pictures, LabelsShowTheirFieldInTheCurrentLanguage) {
  struct Case {
    const char* language;
    int number;
    const char* shown;
  };
  // Returns a copy, since the next call overwrites the static field.
  auto quote = [](const char* language, int which) {
    VariblesGlobalText::ApplyLanguage(language);
    return which == 1 ? VariblesGlobalText::NO_translate1 : VariblesGlobalText::NO_translate2;
  };
  // Named variables, because the cases below keep pointers into them through c_str().
  const std::string englishQuote1 = quote("English", 1), englishQuote2 = quote("English", 2);
  const std::string germanQuote1 = quote("German", 1), turkishQuote2 = quote("Turkish", 2);
  // If these translations equalled the English, the German and Turkish rows could not show which
  // language was used.
  EXPECT_NE(germanQuote1, englishQuote1);
  EXPECT_NE(turkishQuote2, englishQuote2);
  // Numbers 1 and 2 are the quotations, which Spanish lacks and so shows in English. With 0 and 8,
  // on either side of the known range, the label keeps the text it came with.
  const Case cases[] = {
      {"English", 3, "Workbench"},
      {"English", 4, "Went\n fishing"},
      {"English", 5, "Village\n DERUVOVOZE"},
      {"English", 6, "We are not waiting for you!"},
      {"English", 7, "MY MOM\n AND DAD"},
      {"English", 1, englishQuote1.c_str()},
      {"Spanish", 1, englishQuote1.c_str()},
      {"Spanish", 2, englishQuote2.c_str()},
      {"German", 1, germanQuote1.c_str()},
      {"Turkish", 2, turkishQuote2.c_str()},
      {"Russian", 5, "Деревня\n DERUVOVOZE"},
      {"English", 0, "made with"},
      {"English", 8, "made with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.number));
    // Set before the load, which is when the texts are filled; the Step after it gives the label
    // its first frame to take over its field.
    VariblesGlobal::SelectLanguage = c.language;
    testfix::SceneFixture fx;
    ASSERT_TRUE(fx.Load("level", PicturesScene(c.number)));
    fx.Step();
    EXPECT_EQ(fx.Find("Sign")->GetComponent<engine::TextMesh>()->text, c.shown);
  }
}

}  // namespace
