/*
 * Registers the paddle's tap time and the player object it needs.
 */
#include "game/world/canoePaddle.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(canoePaddle, [](engine::Fields<canoePaddle>& f) {
  f.Add("clickTime", &canoePaddle::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
