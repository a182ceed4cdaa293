/*
 * Registers the axe's clickTime field and its need for the player object.
 */
#include "game/world/Axe.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Axe, [](engine::Fields<Axe>& f) {
  f.Add("clickTime", &Axe::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
