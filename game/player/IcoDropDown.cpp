/*
 * Requests a drop through globals alone: MeHuman sees the emptied SelectObject on its next update
 * and puts the old item down.
 */
#include "game/player/IcoDropDown.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Methods.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void IcoDropDown::ClickIco() {
  VariblesGlobal::SelectObject.clear();
  VariblesGlobal::ActionDropDown = 1;
  Instantiate("Sound/SoundPut");
}

ENGINE_REGISTER_COMPONENT(IcoDropDown, [](engine::Fields<IcoDropDown>& f) { f.NeedsResource("Sound/SoundPut"); });
ENGINE_REGISTER_METHOD(IcoDropDown, ClickIco);

}  // namespace game
