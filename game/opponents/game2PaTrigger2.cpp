/*
 * Calls Grandpa without the camera icon when the player enters while HumanPa::CameraPosition is
 * set.
 */
#include "game/opponents/game2PaTrigger2.h"

#include "engine/core/Reflection.h"
#include "game/opponents/HumanPa.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void game2PaTrigger2::OnTriggerEnter(engine::GameObject& other) {
  if (!IsPlayer(other) || !HumanPa::CameraPosition) return;
  CallGrandpa(*this, false);
}

ENGINE_REGISTER_COMPONENT(game2PaTrigger2, nullptr);

}  // namespace game
