/*
 * Sets a global flag to 1 when the player enters and back to 0 on leaving; other objects do not
 * touch it.
 */
#include "game/opponents/Ventilyaciya.h"

#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void Ventilyaciya::OnTriggerEnter(engine::GameObject& other) {
  if (IsPlayer(other)) VariblesGlobal::tCanvasUpDown = 1;
}

void Ventilyaciya::OnTriggerExit(engine::GameObject& other) {
  if (IsPlayer(other)) VariblesGlobal::tCanvasUpDown = 0;
}

ENGINE_REGISTER_COMPONENT(Ventilyaciya, nullptr);

}  // namespace game
