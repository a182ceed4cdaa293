/*
 * Registers the car key's tap time and the player object it needs.
 */
#include "game/world/keycar.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(keycar, [](engine::Fields<keycar>& f) {
  f.Add("clickTime", &keycar::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
