/*
 * Creates the settings panel under the canvas when its button is pressed, so the scene needs a
 * "Canvas" object and the panel's resource.
 */
#include "game/frontend/IcoSetup.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Methods.h"
#include "game/world/WorldActions.h"

namespace game {

void IcoSetup::ShowSetup() { CreateUnderCanvas(*this, kPanel, "PanelSetup"); }

ENGINE_REGISTER_COMPONENT(IcoSetup, [](engine::Fields<IcoSetup>& f) {
  f.NeedsObject("Canvas").NeedsResource(IcoSetup::kPanel);
});
ENGINE_REGISTER_METHOD(IcoSetup, ShowSetup);

}  // namespace game
