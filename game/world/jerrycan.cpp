/*
 * Registers the can's tap time and the scene objects and hint box resource it needs.
 */
#include "game/world/jerrycan.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(jerrycan, [](engine::Fields<jerrycan>& f) {
  f.Add("clickTime", &jerrycan::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
