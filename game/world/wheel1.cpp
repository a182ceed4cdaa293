/*
 * Registers the wheel's tap time and the player, canvas and hint box it needs.
 */
#include "game/world/wheel1.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(wheel1, [](engine::Fields<wheel1>& f) {
  f.Add("clickTime", &wheel1::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
