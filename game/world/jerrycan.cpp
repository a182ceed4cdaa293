#include "game/world/jerrycan.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/WorldActions.h"

namespace game {

void jerrycan::OnTaking() { ShowMessage(*this, VariblesGlobalText::Text16); }

ENGINE_REGISTER_COMPONENT(jerrycan, [](engine::Fields<jerrycan>& f) {
  f.Add("clickTime", &jerrycan::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
