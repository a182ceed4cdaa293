/*
 * Turns and slides the safe door between two poses while the screwdriver is held. The turn is
 * measured from the recorded closed pose, but the slide is added to the current position.
 */
#include "game/world/DoorSafe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void DoorSafe::Start() {
  DoorBase::Start();
  AngleY = ClosedAngle(1);
}

bool DoorSafe::Precondition() const { return HandHolds("Screwdriver"); }

std::string DoorSafe::RefusalMessage() const { return VariblesGlobalText::Text12; }

void DoorSafe::OpenClose() {
  Open = !Open;
  TurnBy(1, Open ? Angle : 0.0f);
  engine::Vec3 p = transform().position();
  // Opening and closing have to alternate for the slide to cancel out: x 10 becomes 11.34, then 10
  // again.
  p.x += Open ? kSlide : -kSlide;
  transform().SetPosition(p);
  // The sound is placed after the move, so it comes from the door's new position.
  CreateSoundAt(*this, "Sound/safeclick", transform().position());
}

ENGINE_REGISTER_COMPONENT(DoorSafe, [](engine::Fields<DoorSafe>& f) {
  f.Add("Open", &DoorSafe::Open);
  f.Add("Angle", &DoorSafe::Angle);
  f.Add("AngleY", &DoorSafe::AngleY);
  f.Add("clickTime", &DoorSafe::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("Sound/safeclick");
});

}  // namespace game
