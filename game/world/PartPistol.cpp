#include "game/world/PartPistol.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void PartPistol::Count() {
  int before = VariblesGlobal::PartPistol;
  VariblesGlobal::PartPistol = before + 1;
  if (before == 0) ShowMessage(*this, VariblesGlobalText::Text9);
  if (VariblesGlobal::PartPistol == 2) ShowMessage(*this, VariblesGlobalText::Text10);
}

ENGINE_REGISTER_COMPONENT(PartPistol, [](engine::Fields<PartPistol>& f) {
  f.Add("clickTime", &PartPistol::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
