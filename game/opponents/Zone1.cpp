/*
 * Calls Grandpa, icon included, when the player enters while HumanPa::CameraPosition is set and
 * Camera01 is still 0; otherwise the entry is ignored.
 */
#include "game/opponents/Zone1.h"

#include "engine/core/Reflection.h"
#include "game/opponents/HumanPa.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void Zone1::OnTriggerEnter(engine::GameObject& other) {
  if (!IsPlayer(other) || !HumanPa::CameraPosition || VariblesGlobal::Camera01 != 0) return;
  CallGrandpa(*this, true);
}

ENGINE_REGISTER_COMPONENT(Zone1, [](engine::Fields<Zone1>& f) { f.NeedsResource("UI/IcoCamera").NeedsObject("Canvas"); });

}  // namespace game
