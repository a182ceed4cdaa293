/*
 * Swings a door about the vertical axis, but only once the shared keypad state reads "OPEN".
 */
#include "game/world/DoorCode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void DoorCode::Start() {
  DoorBase::Start();
  AngleY = ClosedAngle(1);
}

void DoorCode::OpenClose() {
  // Leaving before Open flips keeps the flag and the pose in step.
  if (VariblesGlobal::CODEnumberGenerateOpen != "OPEN") return;
  Open = !Open;
  // With a closed angle of 30 and Angle 90, opening snaps to 120 and closing returns to 30.
  TurnBy(1, Open ? Angle : 0.0f);
  const engine::Vec3 at = transform().position();
  CreateDoorSound(*this, "Sound/SoundDoor2", Open, &at);
}

ENGINE_REGISTER_COMPONENT(DoorCode, [](engine::Fields<DoorCode>& f) {
  f.Add("Open", &DoorCode::Open);
  f.Add("Angle", &DoorCode::Angle);
  f.Add("AngleY", &DoorCode::AngleY);
  f.Add("clickTime", &DoorCode::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsResource("Sound/SoundDoor2");
});

}  // namespace game
