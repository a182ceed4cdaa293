/*
 * Registers a fourth-group screw's tap time and its needs: its own door panel and the shared crash
 * sound.
 */
#include "game/world/screwObject4.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(screwObject4, [](engine::Fields<screwObject4>& f) {
  f.Add("clickTime", &screwObject4::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Dver2");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("sound/SoundDoorCrash");
});

}  // namespace game
