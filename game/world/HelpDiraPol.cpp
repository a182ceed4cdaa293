/*
 * Supplies the hint text for the floor hole, returned by reference and read only when the player
 * walks in.
 */
#include "game/world/HelpDiraPol.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

const std::string& HelpDiraPol::Message() const { return VariblesGlobalText::Text22; }

ENGINE_REGISTER_COMPONENT(HelpDiraPol, [](engine::Fields<HelpDiraPol>& f) {
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsTag("Player");
});

}  // namespace game
