#pragma once
// The front end's own phrases (menus, settings, pause, consent, loading), in
// the six languages of UiPhrases and looked up through it: Phrase("menu.resume").

#include <array>
#include <string_view>

namespace game::text {

// English, Russian, German, Turkish, Spanish, Japanese; null keeps English.
using MenuPhraseRow = std::array<const char*, 6>;

// The row of a "menu." phrase, or null when there is none.
const MenuPhraseRow* FindMenuPhrase(std::string_view key);

}  // namespace game::text
