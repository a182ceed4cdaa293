/*
 * Registers a second-group screw's tap time and its needs, among them the same cover the first
 * group names.
 */
#include "game/world/screwObject2.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(screwObject2, [](engine::Fields<screwObject2>& f) {
  f.Add("clickTime", &screwObject2::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Krishka");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
