#include "game/world/SwingDoor.h"

#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "game/world/WorldActions.h"

namespace game {

void SwingDoor::Start() {
  DoorBase::Start();
  AngleY = ClosedAngle(1);
}

void SwingDoor::OpenClose() {
  Open = !Open;
  TurnBy(1, Open ? Angle : 0.0f);
  const engine::Vec3 at = transform().position();
  if (typeGO == "door")
    CreateDoorSound(*this, "Sound/SoundDoor2", Open, &at);
  else
    CreateDoorSound(*this, "Sound/doorOpen", Open);
}

void SwingDoor::OnTriggerEnter(engine::GameObject& other) { PushedByOpponent(other); }

void SwingDoor::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.other) PushedByOpponent(*collision.other);
}

void SwingDoor::PushedByOpponent(const engine::GameObject& other) {
  if (other.CompareTag("Bot") && !Open) OpenClose();
}

}  // namespace game
