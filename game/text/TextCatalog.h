#pragma once
// Every player-facing text of the game, read from the translators' files under
// the content folder's text/ folder: en.pot holds the English texts (the
// template a translator starts from), ru.po, de.po, tr.po, es.po and ja.po the
// translations. Each entry's msgctxt is its key: a message field's name
// ("Text1" ... "NO_translate2") or one of our own phrases ("menu.resume",
// "Axe" ...); msgid is the English text and msgstr the translation (empty: the
// English text shows).
//
// Which keys a language translates is fixed: every phrase in every language,
// and the message fields each language's coverage gives it (TranslatesField).

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game::text {

inline constexpr size_t kLanguageCount = 6;
// The message fields: Text1 .. Text61, then NO_translate1 and NO_translate2.
inline constexpr int kFieldCount = 63;

struct LanguageFile {
  std::string_view language;  // "English", "Russian", ...
  std::string_view file;      // "en.pot", "ru.po", ...
};

// English first, then the translated languages in the order a language name
// is matched against them.
const std::array<LanguageFile, kLanguageCount>& LanguageFiles();

// Index of a language in LanguageFiles(); 0 (English) for a name without a file.
size_t LanguageIndex(std::string_view language);

// Whether `language` writes its own text into the message field `field`
// ("Text1" ... "NO_translate2"); false for English and unknown names.
bool TranslatesField(std::string_view language, std::string_view field);

// Whether `key` is one of the message fields rather than a phrase.
bool IsMessageField(std::string_view key);

class TextCatalog {
 public:
  // Reads the six files in `textDir`. A file that cannot be read or parsed
  // adds one line to `errors` and leaves its language showing English.
  static TextCatalog Load(const std::string& textDir, std::vector<std::string>& errors);

  // The text of `key` in the language at `languageIndex`: its translation, or
  // the English text where it has none (or the coverage does not give it
  // that field); empty for an unknown key.
  std::string_view Find(std::string_view key, size_t languageIndex) const;
  bool Has(std::string_view key) const { return texts_.count(key) != 0; }

 private:
  std::map<std::string, std::array<std::string, kLanguageCount>, std::less<>> texts_;
};

// The catalogue of the content folder the game runs from (AppInfo::ContentDir,
// else the one FindContentDir finds), read on first use; faults are logged
// once with what to do.
const TextCatalog& GameTexts();

// The checks of the content check: each file parses, holds no key that en.pot
// lacks and no key twice, matches the English texts of en.pot, and translates
// exactly the keys its language translates. One line per fault.
void CheckTextFiles(const std::string& textDir, std::vector<std::string>& errors);

}  // namespace game::text
