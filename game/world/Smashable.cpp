#include "game/world/Smashable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

bool Smashable::Precondition() const { return HandHolds("Axe"); }

std::string Smashable::RefusalMessage() const { return VariblesGlobalText::Text18; }

void Smashable::TakeObject() {
  if (SoundKick && Player) AlertRidora(Player->transform().position());
  Instantiate(debris_, transform().position() + debrisOffset_, engine::Quat::Identity());
  CreateSoundAt(*this, "Sound/breakwood", transform().position());
  world().Destroy(&gameObject());
}

}  // namespace game
