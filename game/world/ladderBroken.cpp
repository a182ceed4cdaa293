/*
 * Swaps one ladder for another: Start hides the long one, and a tap with the hammer in hand and at
 * least one nail collected shows it and destroys this object.
 */
#include "game/world/ladderBroken.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void ladderBroken::Start() {
  Tappable::Start();
  set_ladderLong = FindAndHide(*this, "ladderLong811u82");
}

bool ladderBroken::Precondition() const { return HandHolds("Molotok") && VariblesGlobal::game2_Gvozdi > 0; }

std::string ladderBroken::RefusalMessage() const { return VariblesGlobalText::Text44; }

void ladderBroken::TakeObject() {
  CreateSound(*this, "Sound/SoundComplete");
  // Null when Start did not find the long ladder; the broken one is destroyed all the same.
  if (set_ladderLong) set_ladderLong->SetActive(true);
  world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(ladderBroken, [](engine::Fields<ladderBroken>& f) {
  f.Add("clickTime", &ladderBroken::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("ladderLong811u82");
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource("Sound/SoundComplete");
});

}  // namespace game
