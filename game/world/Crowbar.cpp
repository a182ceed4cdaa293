/*
 * Registers the crowbar with its tap time as a field and the player object as a requirement.
 */
#include "game/world/Crowbar.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Crowbar, [](engine::Fields<Crowbar>& f) {
  f.Add("clickTime", &Crowbar::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
