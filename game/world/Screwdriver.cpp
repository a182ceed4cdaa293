#include "game/world/Screwdriver.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void Screwdriver::OnTaking() { ShowMessage(*this, VariblesGlobalText::Text21); }

ENGINE_REGISTER_COMPONENT(Screwdriver, [](engine::Fields<Screwdriver>& f) {
  f.Add("clickTime", &Screwdriver::clickTime);
  f.Add("ClickUI", &Screwdriver::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
