#include "game/world/wheel1.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void wheel1::OnTaking() { ShowMessage(*this, VariblesGlobalText::Text16); }

ENGINE_REGISTER_COMPONENT(wheel1, [](engine::Fields<wheel1>& f) {
  f.Add("clickTime", &wheel1::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
