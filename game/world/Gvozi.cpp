/*
 * Announces the found nails and records them in the chapter's shared state; the base class then
 * destroys the object.
 */
#include "game/world/Gvozi.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void Gvozi::Count() {
  ShowMessage(*this, VariblesGlobalText::Text45);
  // A flag, not a tally: a second pick-up would leave it at 1.
  VariblesGlobal::game2_Gvozdi = 1;
}

ENGINE_REGISTER_COMPONENT(Gvozi, [](engine::Fields<Gvozi>& f) {
  f.Add("clickTime", &Gvozi::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
