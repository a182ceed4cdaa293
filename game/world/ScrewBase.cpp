#include "game/world/ScrewBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/frontend/Destroy.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

bool ScrewBase::Precondition() const { return HandHolds("wrench01"); }

std::string ScrewBase::RefusalMessage() const { return VariblesGlobalText::Text17; }

void ScrewBase::TakeObject() {
  counter_ += 1;
  if (counter_ >= kScrewsPerGroup) ReleasePart();
  world().Destroy(&gameObject());
}

// A screw beyond the fourth finds the part already falling (or gone) and
// leaves it be.
void ScrewBase::ReleasePart() {
  engine::GameObject* part = Find(part_);
  if (!part || part->GetComponent<engine::Rigidbody>()) return;
  auto* body = part->AddComponent<engine::Rigidbody>();
  if (push_ && Player) body->AddForce(Player->transform().forward() * kPushForce);
  part->AddComponent<game::Destroy>()->DestroyTimer = kPartLifetime;
  if (push_) CreateSound(*this, "sound/SoundDoorCrash");
}

}  // namespace game
