/*
 * Start caches the controller beside this script and the two input widgets; Update then overwrites
 * the controller's run and look axes from them, and does nothing without a controller.
 */
#include "game/player/MoveScript.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Joystick.h"
#include "game/player/FirstPersonController.h"
#include "game/player/FixedTouchField.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void MoveScript::Start() {
  body_ = GetComponent<FirstPersonController>();
  if (engine::GameObject* stick = Find("Fixed Joystick")) MoveJoystick = stick->GetComponent<engine::Joystick>();
  if (engine::GameObject* area = Find("TouchField")) TouchField = area->GetComponent<FixedTouchField>();
}

void MoveScript::Update() {
  FirstPersonController* body = body_.Get();
  if (!body) return;
  // Hiding writes a zero vector instead of skipping the write, as RunAxis would otherwise keep its
  // last direction. Looking around is not blocked.
  if (VariblesGlobal::PlayerHide != 0 || !MoveJoystick)
    body->RunAxis = {};
  else
    body->RunAxis = MoveJoystick->Direction();
  body->m_MouseLook.LookAxis = TouchField ? TouchField->TouchDist : engine::Vec2{};
}

ENGINE_REGISTER_COMPONENT(MoveScript, [](engine::Fields<MoveScript>& f) {
  f.NeedsObject("Fixed Joystick").NeedsObject("TouchField");
});

}  // namespace game
