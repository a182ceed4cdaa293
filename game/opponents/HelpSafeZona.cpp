/*
 * Shows the safe-zone hint on the player's first entry and then destroys its own object.
 */
#include "game/opponents/HelpSafeZona.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void HelpSafeZona::OnTriggerEnter(engine::GameObject& other) {
  // A second entry while the removal is pending must not show the hint again.
  if (!IsPlayer(other) || gameObject().destroyPending()) return;
  HintBox::Show(*this, VariblesGlobalText::Text28);
  Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(HelpSafeZona, [](engine::Fields<HelpSafeZona>& f) {
  f.NeedsObject("Canvas").NeedsResource("UI/infobox");
});

}  // namespace game
