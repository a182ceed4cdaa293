// The texts read from content/text against the C++ tables they were moved out of.
#include <gtest/gtest.h>

#include <string>

#include "game/text/MenuPhrases.h"
#include "game/text/TextCatalog.h"
#include "game/text/TextTable.h"
#include "game/text/UiPhrases.h"
#include "game/text/VariblesGlobalText.h"

namespace {

namespace text = game::text;

// Compares two sources key by key: the catalog loaded from the text files and the tables compiled
// into the program. Message fields are looked up by table position, phrases by key and language
// name. A text changed in just one of the two sources fails here.
TEST(FormerTables, EveryKeyInEveryLanguageReadsTheSameText) {
  std::vector<std::string> errors;
  const text::TextCatalog catalog = text::TextCatalog::Load(std::string(RIDORA_SOURCE_CONTENT_DIR) + "/text", errors);
  ASSERT_TRUE(errors.empty());
  // Must stand in the order of LanguageFiles(), because one index l selects both the table here
  // and the language in the catalog. The assertion on the language name stops the test if the
  // orders drift apart.
  const text::LanguageTable* tables[] = {&text::EnglishTexts(), &text::RussianTexts(),  &text::GermanTexts(),
                                         &text::TurkishTexts(), &text::SpanishTexts(), &text::JapaneseTexts()};
  int compared = 0;
  for (size_t l = 0; l < text::kLanguageCount; ++l) {
    const std::string language(text::LanguageFiles()[l].language);
    ASSERT_EQ(tables[l]->language, language);
    for (size_t i = 0; i < text::kFieldCount; ++i) {
      // A null entry means the language has no text of its own, and the expected value is then the
      // English one. The catalog has to make the same fallback by itself.
      const char* own = tables[l]->texts[i];
      const std::string expected = own ? own : text::EnglishTexts().texts[i];
      EXPECT_EQ(catalog.Find(game::VariblesGlobalText::FieldNames()[i], l), expected)
          << language << " " << game::VariblesGlobalText::FieldNames()[i];
      ++compared;
    }
  }
  // Every phrase key the former tables answered, in every language.
  const char* phraseKeys[] = {
      "key.tap", "key.pad", "button.continue", "title.chapter1", "title.chapter2", "prompt.use", "Axe", "Code",
      "Crowbar", "KeyDark", "KeyGreen", "KeyRed", "Knife", "Kusachki", "Molotok", "Pistol", "Saw", "Screwdriver",
      "Wood", "canoePaddle", "jerrycan", "keycar", "map", "meat", "wheel1", "wheel2", "wrench01", "Battery",
      "BankaEnergy", "PartPistol", "Gvozi", "meatbig", "door", "grate", "safe", "keypad", "wardrobe", "barrel", "box",
      "wall", "screw", "cable", "workbench", "car", "ladder", "ladderBroken", "plank", "hole", "radio", "canoe",
      "menu.loading", "menu.welcomeBack", "menu.continue", "menu.resume", "menu.paused", "menu.quit", "menu.back",
      "menu.privacy", "menu.rate", "menu.characters", "menu.achievements", "menu.language", "menu.languageRow",
      "menu.objective1", "menu.chapters", "menu.chapter1", "menu.chapter2", "menu.chapter3", "menu.chapter1.name",
      "menu.chapter2.name", "menu.chapter3.name", "menu.comingSoon", "menu.comingSoon.more", "menu.consent.title",
      "menu.consent.text", "menu.consent.read", "menu.consent.agree", "menu.policy.text", "menu.policy.yes",
      "menu.policy.no", "menu.policy.partners", "menu.policy.web", "menu.policy.list", "menu.policy.after",
      "menu.policy.ok", "menu.brightness", "menu.volume", "menu.music", "menu.effects", "menu.invert", "menu.fov",
      "menu.fullscreen", "menu.window", "menu.vsync", "menu.touch", "menu.shadows", "menu.antialiasing", "menu.low",
      "menu.high", "menu.ads", "menu.on", "menu.off", "menu.auto", "menu.shown", "menu.hidden",
  };
  for (const char* key : phraseKeys) {
    for (size_t l = 0; l < text::kLanguageCount; ++l) {
      const std::string_view language = text::LanguageFiles()[l].language;
      EXPECT_EQ(catalog.Find(key, l), text::Phrase(key, language)) << language << " " << key;
      ++compared;
    }
    // French is not among the six tables, so this checks that both sources answer alike for a
    // language they lack. It is left out of the count.
    EXPECT_EQ(catalog.Find(key, text::LanguageIndex("French")), text::Phrase(key, "French")) << key;
  }
  // Guards against loops that silently cover less: 63 message fields and 105 phrase keys in 6
  // languages make 378 + 630 = 1008 comparisons. Adding a field, phrase key or language means
  // changing these numbers too.
  EXPECT_EQ(compared, 6 * (63 + 105));
}

}  // namespace
