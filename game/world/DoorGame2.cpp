/*
 * Gates a swinging door on a chapter-wide flag and applies an authored open state at scene entry.
 * A refused press gives both a message and a sound.
 */
#include "game/world/DoorGame2.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void DoorGame2::Start() {
  SwingDoor::Start();
  // The base Start has to run first, because TurnBy adds Angle to the closed pose recorded at
  // scene entry.
  if (Open) TurnBy(1, Angle);
}

bool DoorGame2::PressGate() {
  // Any value other than 1 refuses the press, whatever Lock says.
  if (VariblesGlobal::game2_OpenDoor != 1) {
    ShowMessage(*this, VariblesGlobalText::Text50);
    CreateSound(*this, "Sound/doorClose");
    return false;
  }
  return true;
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
