#include "game/world/Pistol.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void Pistol::OnTaking() {
  if (StateText != 0) return;
  StateText = 1;
  ShowMessage(*this, VariblesGlobalText::Text3);
}

ENGINE_REGISTER_COMPONENT(Pistol, [](engine::Fields<Pistol>& f) {
  f.Add("clickTime", &Pistol::clickTime);
  f.Add("ClickUI", &Pistol::ClickUI);
  f.Add("StateText", &Pistol::StateText);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
