/*
 * Registers a screw's tap time and what its group needs: the cover, the interface and the hint
 * box.
 */
#include "game/world/screwObject.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(screwObject, [](engine::Fields<screwObject>& f) {
  f.Add("clickTime", &screwObject::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Krishka");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
