/*
 * Registers the map's tap time and the player object it needs.
 */
#include "game/world/map.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(map, [](engine::Fields<map>& f) {
  f.Add("clickTime", &map::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
