/*
 * Adds a key lock to the swinging door: one hook decides whether a press may go on, the other
 * clears the lock after an accepted press.
 */
#include "game/world/Door.h"

#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

bool Door::PressGate() {
  // The hand matters only while Lock is set. A refusal leaves Lock as it is, so the next press is
  // tested again.
  if (Lock && LockNameKey != VariblesGlobal::SelectObject) {
    CreateSound(*this, "Sound/doorClose");
    return false;
  }
  return true;
}

void Door::OnPressAccepted() {
  if (Lock) Lock = false;  // the right key: unlocked for good, the key stays in the hand
}

ENGINE_REGISTER_COMPONENT(Door, [](engine::Fields<Door>& f) {
  f.Add("Lock", &Door::Lock);
  f.Add("LockNameKey", &Door::LockNameKey);
  f.Add("Open", &Door::Open);
  f.Add("Angle", &Door::Angle);
  f.Add("AngleY", &Door::AngleY);
  f.Add("clickTime", &Door::clickTime);
  f.Add("typeGO", &Door::typeGO);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsResource("Sound/doorClose");
  f.NeedsResource("Sound/doorOpen");
  f.NeedsResource("Sound/SoundDoor2");
});

}  // namespace game
