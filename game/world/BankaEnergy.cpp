/*
 * Adds a can to the global drink count, then updates the counter, shows a message and makes sure
 * the icon exists.
 */
#include "game/world/BankaEnergy.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void BankaEnergy::Count() {
  VariblesGlobal::BankaEnergy += 1;
  ShowCounter("TextBankaEnergy", VariblesGlobal::BankaEnergy);
  ShowMessage(*this, VariblesGlobalText::Text57);
  // Looked up by name, so a later can finds the existing icon and adds no second one.
  if (!Find(kIconName)) CreateUnderCanvas(*this, kIconResource, kIconName);
}

ENGINE_REGISTER_COMPONENT(BankaEnergy, [](engine::Fields<BankaEnergy>& f) {
  f.Add("clickTime", &BankaEnergy::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
  f.NeedsResource(BankaEnergy::kIconResource);
});

}  // namespace game
