/*
 * Registers the code note's tap time and the player object it needs.
 */
#include "game/world/tabcode.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(tabcode, [](engine::Fields<tabcode>& f) {
  f.Add("clickTime", &tabcode::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
