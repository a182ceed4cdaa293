/*
 * Registers the dark key with its two authored fields and its need for the player object.
 */
#include "game/world/KeyDark.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KeyDark, [](engine::Fields<KeyDark>& f) {
  f.Add("clickTime", &KeyDark::clickTime);
  f.Add("ClickUI", &KeyDark::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
