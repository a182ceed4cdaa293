/*
 * Supplies the wardrobe hint; detecting the player, showing the text and removing the volume are
 * left to the base class.
 */
#include "game/world/HelpShkaff.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

const std::string& HelpShkaff::Message() const { return VariblesGlobalText::Text13; }

ENGINE_REGISTER_COMPONENT(HelpShkaff, [](engine::Fields<HelpShkaff>& f) {
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsTag("Player");
});

}  // namespace game
