/*
 * Registers a third-group screw's tap time and its needs, which include a door panel and a crash
 * sound.
 */
#include "game/world/screwObject3.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(screwObject3, [](engine::Fields<screwObject3>& f) {
  f.Add("clickTime", &screwObject3::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Dver");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("sound/SoundDoorCrash");
});

}  // namespace game
