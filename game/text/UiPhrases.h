#pragma once
// Short texts of our own that the message fields do not hold: the names the
// tap prompt gives the things a player can use, the keys it names, the front
// end's menus and settings. They live in the translators' files under
// content/text with the message fields (TextCatalog); every phrase exists in
// the six languages, and an unknown language shows English.

#include <string>
#include <string_view>

namespace game::text {

// The language a text shown now should be in: the player's choice, or the
// device language when none is made (the rule the message tables follow).
std::string ChosenLanguageName();

// The phrase `key` in `language`; empty when there is no such phrase.
std::string_view Phrase(std::string_view key, std::string_view language);
// The same in the chosen language.
std::string_view Phrase(std::string_view key);

}  // namespace game::text
