/*
 * Handles a tap on the car in two steps: the held part is mounted first, then the counters and the
 * hand decide between a message and the escape. Progress lives in the globals carKoleso and
 * carBenzin, which Start resets along with hiding the wheels. The held item is the string
 * SelectObject, and clearing it uses the part up.
 */
#include "game/world/ActionCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/HintBox.h"
#include "game/state/SaveLoadG.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void ActionCar::Start() {
  Tappable::Start();
  NormalCar1_FrontLeftWheel = FindAndHide(*this, "NormalCar1_FrontLeftWheel");
  NormalCar1_FrontRightWheel = FindAndHide(*this, "NormalCar1_FrontRightWheel");
  VariblesGlobal::carKoleso = 0;
  VariblesGlobal::carBenzin = 0;
}

void ActionCar::SoundComplete() { CreateSound(*this, "Sound/SoundComplete"); }

void ActionCar::MountHeldPart() {
  // A reference, so clear() below empties the global hand itself.
  std::string& hand = VariblesGlobal::SelectObject;
  if (hand == "wheel1") {
    if (NormalCar1_FrontLeftWheel) NormalCar1_FrontLeftWheel->SetActive(true);
    VariblesGlobal::carKoleso += 1;
    hand.clear();
    SoundComplete();
  }
  if (hand == "wheel2") {
    if (NormalCar1_FrontRightWheel) NormalCar1_FrontRightWheel->SetActive(true);
    VariblesGlobal::carKoleso += 1;
    hand.clear();
    SoundComplete();
  }
  if (hand == "jerrycan") {
    VariblesGlobal::carBenzin += 1;
    hand.clear();
    SoundComplete();
  }
}

void ActionCar::TakeObject() {
  MountHeldPart();
  // Tested after mounting: the tap that brings the second wheel raises carKoleso from 1 to 2 and
  // already gets the petrol message.
  if (VariblesGlobal::carKoleso < kWheelsNeeded) {
    ShowMessage(*this, VariblesGlobalText::Text5);
  } else if (VariblesGlobal::carBenzin == 0) {
    ShowMessage(*this, VariblesGlobalText::Text6);
  } else if (HandHolds("keycar")) {
    Escape();
  } else {
    ShowMessage(*this, VariblesGlobalText::Text7);
  }
}

void ActionCar::Escape() {
  // A Level of 2 or more is kept, so escaping again does not lower it.
  if (VariblesGlobal::Level < 2) {
    VariblesGlobal::Level = 1;
    SaveLoadG::SaveData();
  }
  CreateUnderCanvas(*this, "UI/PanelLoad", "PanelLoad");
  SoundComplete();
  VariblesGlobal::Achievement1 = 1;
  // Needed besides the save above, which runs before Achievement1 is set and is skipped from Level
  // 2 on.
  SaveLoadG::SaveData();
  world().LoadScene("final");
}

ENGINE_REGISTER_COMPONENT(ActionCar, [](engine::Fields<ActionCar>& f) {
  f.Add("clickTime", &ActionCar::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("NormalCar1_FrontLeftWheel");
  f.NeedsObject("NormalCar1_FrontRightWheel");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("UI/PanelLoad");
  f.NeedsResource("Sound/SoundComplete");
});

}  // namespace game
