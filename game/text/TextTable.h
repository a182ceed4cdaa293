#pragma once
// The message tables of the six languages. Each table lists the 63 message
// fields in order: Text1 to Text61, then NO_translate1 and NO_translate2.
// A null entry means the language has no text of its own for that field and
// the English text stays.

#include <array>
#include <string_view>
#include <vector>

namespace game::text {

constexpr int kFieldCount = 63;
// Index of a field in a table: Text1 is 0, Text61 is 60.
constexpr int TextIndex(int textNumber) { return textNumber - 1; }
constexpr int kNoTranslate1 = 61;
constexpr int kNoTranslate2 = 62;

struct LanguageTable {
  std::string_view language;  // "English", "Russian", ...
  std::array<const char*, kFieldCount> texts;
};

const LanguageTable& EnglishTexts();
const LanguageTable& RussianTexts();
const LanguageTable& GermanTexts();
const LanguageTable& TurkishTexts();
const LanguageTable& SpanishTexts();
const LanguageTable& JapaneseTexts();

// The translated languages in the order a language name is matched against them.
const std::vector<const LanguageTable*>& TranslatedLanguages();

}  // namespace game::text
