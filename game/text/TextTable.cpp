/*
 * Lists the translated tables in matching order; English is absent because it is the fallback.
 */
#include "game/text/TextTable.h"

namespace game::text {

const std::vector<const LanguageTable*>& TranslatedLanguages() {
  static const std::vector<const LanguageTable*> languages = {
      &RussianTexts(), &GermanTexts(), &TurkishTexts(), &SpanishTexts(), &JapaneseTexts(),
  };
  return languages;
}

}  // namespace game::text
