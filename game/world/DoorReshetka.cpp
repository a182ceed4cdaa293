/*
 * Pries the grate open with the crowbar. The base class records the closed pose and turns a tap
 * into OpenClose, which tilts and lowers the grate, then clears the way for bodies and for
 * navigation.
 */
#include "game/world/DoorReshetka.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void DoorReshetka::Start() {
  DoorBase::Start();
  // A copy of the closed tilt; TurnBy works from the base's own record.
  AngleX = ClosedAngle(0);
}

bool DoorReshetka::Precondition() const { return HandHolds("Crowbar"); }

std::string DoorReshetka::RefusalMessage() const { return VariblesGlobalText::Text20; }

void DoorReshetka::OpenClose() {
  Open = !Open;
  if (Open) {
    TurnBy(0, Angle);
    // The drop is relative to the current height, so a grate at y 2.0 ends at 1.38.
    transform().SetPosition(transform().position() - engine::Vec3{0.0f, kSink, 0.0f});
    // The collider and the navigation obstacle are separate components, so each is switched off on
    // its own, and either may be absent.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    // the sunk grate still stands where it was, but no longer closes the way
    if (auto* obstacle = GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(false);
  }
  CreateSoundAt(*this, "Sound/OpenMetal", transform().position());
}

ENGINE_REGISTER_COMPONENT(DoorReshetka, [](engine::Fields<DoorReshetka>& f) {
  f.Add("Open", &DoorReshetka::Open);
  f.Add("Angle", &DoorReshetka::Angle);
  f.Add("AngleX", &DoorReshetka::AngleX);
  f.Add("clickTime", &DoorReshetka::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("Sound/OpenMetal");
});

}  // namespace game
