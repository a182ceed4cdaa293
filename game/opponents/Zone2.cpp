/*
 * Passes the player's entry on to CallGrandpa with the icon, provided HumanPa::CameraPosition is
 * set; unlike Zone1 it does not look at Camera01.
 */
#include "game/opponents/Zone2.h"

#include "engine/core/Reflection.h"
#include "game/opponents/HumanPa.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void Zone2::OnTriggerEnter(engine::GameObject& other) {
  if (!IsPlayer(other) || !HumanPa::CameraPosition) return;
  CallGrandpa(*this, true);
}

ENGINE_REGISTER_COMPONENT(Zone2, [](engine::Fields<Zone2>& f) { f.NeedsResource("UI/IcoCamera").NeedsObject("Canvas"); });

}  // namespace game
