/*
 * Registers the wooden box with its exposed fields and its needs; "BoxEmu" has to match the name
 * its constructor hands to Smashable.
 */
#include "game/world/ActionBox.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ActionBox, [](engine::Fields<ActionBox>& f) {
  f.Add("SoundKick", &ActionBox::SoundKick);
  f.Add("clickTime", &ActionBox::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("BoxEmu");
  f.NeedsResource("Sound/breakwood");
});

}  // namespace game
