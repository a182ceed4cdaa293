/*
 * Opens the rating panel under the canvas when the player enters, then destroys its own object;
 * the pending check keeps a repeated entry from opening another.
 */
#include "game/opponents/HelpSafeZona2.h"

#include "engine/core/Reflection.h"
#include "game/world/WorldActions.h"

namespace game {

void HelpSafeZona2::OnTriggerEnter(engine::GameObject& other) {
  if (!IsPlayer(other) || gameObject().destroyPending()) return;
  CreateUnderCanvas(*this, "UI/PanelSafeZone", "PanelSafeZone");
  Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(HelpSafeZona2, [](engine::Fields<HelpSafeZona2>& f) {
  f.NeedsObject("Canvas").NeedsResource("UI/PanelSafeZone");
});

}  // namespace game
