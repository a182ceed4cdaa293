#include "game/world/wheel2.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void wheel2::OnTaking() { ShowMessage(*this, VariblesGlobalText::Text16); }

ENGINE_REGISTER_COMPONENT(wheel2, [](engine::Fields<wheel2>& f) {
  f.Add("clickTime", &wheel2::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
