/*
 * Registers the barrel with its two exposed fields and the objects and resources it needs;
 * "BochkaEmu" has to match the name its constructor hands to Smashable.
 */
#include "game/world/ActionBochka.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ActionBochka, [](engine::Fields<ActionBochka>& f) {
  f.Add("SoundKick", &ActionBochka::SoundKick);
  f.Add("clickTime", &ActionBochka::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("BochkaEmu");
  f.NeedsResource("Sound/breakwood");
});

}  // namespace game
