/*
 * Switches the posture once per change and publishes it in VariblesGlobal::PositionUP, from which
 * FirstPersonController takes its speed. The two handlers undo each other's changes to the
 * buttons, the capsule and the drop point.
 */
#include "game/player/IcoDown.h"

#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Methods.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void ShiftUp(const engine::Ref<engine::GameObject>& object, float metres) {
  if (object) object->transform().SetPosition(object->transform().position() + engine::Vec3{0, metres, 0});
}
}  // namespace

void IcoDown::Start() {
  Player = Find("FPSController");
  FPSimpulse = Find("FPSimpulse");
  VariblesGlobal::PositionUP = PositionUP;
  icoUp = Find("IcoUp");
  icoDown = Find("IcoDown");
  SetShown(icoUp, false);
}

void IcoDown::HumanDown() {
  // Without this test a repeated tap would move the drop point up another 0.7; HumanUp guards its
  // shift likewise.
  if (PositionUP) {
    SetShown(icoUp, true);
    SetShown(icoDown, false);
    PositionUP = false;
    if (auto* cc = Player ? Player->GetComponent<engine::CharacterController>() : nullptr) cc->height = kCrouchHeight;
    ShiftUp(FPSimpulse, kDropPointShift);
  }
  VariblesGlobal::PositionUP = PositionUP;
}

void IcoDown::HumanUp() {
  if (!PositionUP) {
    SetShown(icoUp, false);
    SetShown(icoDown, true);
    PositionUP = true;
    ShiftUp(FPSimpulse, -kDropPointShift);
    if (auto* cc = Player ? Player->GetComponent<engine::CharacterController>() : nullptr) {
      cc->height = kStandHeight;
      // The controller is off while the transform is moved directly, so that it does not act on
      // the jump in position.
      cc->SetEnabled(false);
      // Growing from 0.2 to 1.8 about its middle, the capsule reaches up to 0.8 lower, so a lift
      // of 1.0 keeps it out of the floor.
      ShiftUp(Player, kStandLift);
      cc->SetEnabled(true);
    }
  }
  VariblesGlobal::PositionUP = PositionUP;
}

ENGINE_REGISTER_COMPONENT(IcoDown, [](engine::Fields<IcoDown>& f) {
  f.Add("PositionUP", &IcoDown::PositionUP);
  f.NeedsObject("FPSController").NeedsObject("FPSimpulse").NeedsObject("IcoUp").NeedsObject("IcoDown");
});
ENGINE_REGISTER_METHOD(IcoDown, HumanDown);
ENGINE_REGISTER_METHOD(IcoDown, HumanUp);

}  // namespace game
