#include "game/world/DoorGame2.h"

#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void DoorGame2::Start() {
  DoorBase::Start();
  AngleY = ClosedAngle(1);
  if (Open) TurnBy(1, Angle);
}

bool DoorGame2::PressGate() {
  if (VariblesGlobal::game2_OpenDoor != 1) {
    ShowMessage(*this, VariblesGlobalText::Text50);
    CreateSound(*this, "Sound/doorClose");
    return false;
  }
  return true;
}

void DoorGame2::OpenClose() {
  Open = !Open;
  TurnBy(1, Open ? Angle : 0.0f);
  if (typeGO == "door")
    CreateSoundAt(*this, "Sound/SoundDoor2", transform().position());
  else
    CreateSound(*this, "Sound/doorOpen");
}

void DoorGame2::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag("Bot") && !Open) OpenClose();
}

void DoorGame2::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.other && collision.other->CompareTag("Bot") && !Open) OpenClose();
}

ENGINE_REGISTER_COMPONENT(DoorGame2, [](engine::Fields<DoorGame2>& f) {
  f.Add("Lock", &DoorGame2::Lock);
  f.Add("Open", &DoorGame2::Open);
  f.Add("Angle", &DoorGame2::Angle);
  f.Add("AngleY", &DoorGame2::AngleY);
  f.Add("clickTime", &DoorGame2::clickTime);
  f.Add("typeGO", &DoorGame2::typeGO);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("Sound/doorClose");
  f.NeedsResource("Sound/doorOpen");
  f.NeedsResource("Sound/SoundDoor2");
});

}  // namespace game
