/*
 * Turns a key into text by choosing a language name, mapping it to a catalogue column and
 * searching there.
 */
#include "game/text/UiPhrases.h"

#include "game/state/VariblesGlobal.h"
#include "game/text/DeviceLanguage.h"
#include "game/text/TextCatalog.h"

namespace game::text {

std::string ChosenLanguageName() {
  const std::string& chosen = VariblesGlobal::SelectLanguage;
  return chosen.empty() ? DeviceLanguageName() : chosen;
}

std::string_view Phrase(std::string_view key, std::string_view language) {
  return GameTexts().Find(key, LanguageIndex(language));
}

// The temporary language name may end here; the returned view points into the catalogue.
std::string_view Phrase(std::string_view key) { return Phrase(key, ChosenLanguageName()); }

}  // namespace game::text
