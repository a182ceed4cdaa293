/*
 * Tilts a hatch about its x axis on a player's tap or an opponent's bump, both through the same
 * toggle.
 */
#include "game/world/DoorV2.h"

#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void DoorV2::Start() {
  DoorBase::Start();
  AngleX = ClosedAngle(0);
}

void DoorV2::OpenClose() {
  Open = !Open;
  TurnBy(0, Open ? Angle : 0.0f);
}

void DoorV2::OnCollisionEnter(const engine::Collision& collision) {
  // OpenClose is called directly, without asking Precondition, so a bump moves the door even while
  // Lock is set.
  if (collision.other && collision.other->CompareTag("Bot")) OpenClose();
}

ENGINE_REGISTER_COMPONENT(DoorV2, [](engine::Fields<DoorV2>& f) {
  f.Add("Lock", &DoorV2::Lock);
  f.Add("Open", &DoorV2::Open);
  f.Add("Angle", &DoorV2::Angle);
  f.Add("AngleX", &DoorV2::AngleX);
  f.Add("clickTime", &DoorV2::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
