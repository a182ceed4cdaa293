/*
 * Registers the meat's tap time and the player object it needs.
 */
#include "game/world/meat.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(meat, [](engine::Fields<meat>& f) {
  f.Add("clickTime", &meat::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
