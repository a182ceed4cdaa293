/*
 * Registers the other wheel's tap time and the player, canvas and hint box it needs.
 */
#include "game/world/wheel2.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(wheel2, [](engine::Fields<wheel2>& f) {
  f.Add("clickTime", &wheel2::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
