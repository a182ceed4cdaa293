/*
 * Resolves Key once, at Start, in the language chosen at that moment.
 */
#include "game/text/PhraseLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/text/UiPhrases.h"

namespace game {

void PhraseLabel::Start() {
  const std::string_view phrase = text::Phrase(Key);
  if (phrase.empty()) {
    engine::Log::Warn(gameObject().name() + ": no phrase \"" + Key + "\" to show");
    return;
  }
  // The copy lets the label own its text instead of pointing into the catalogue.
  if (auto* label = GetComponent<engine::Text>()) label->text = std::string(phrase);
}

ENGINE_REGISTER_COMPONENT(PhraseLabel, [](engine::Fields<PhraseLabel>& f) { f.Add("Key", &PhraseLabel::Key); });

}  // namespace game
