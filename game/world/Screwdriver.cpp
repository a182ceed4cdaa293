#include "game/world/Screwdriver.h"

#include "engine/core/Reflection.h"
#include "game/state/HintBox.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Screwdriver, [](engine::Fields<Screwdriver>& f) {
  f.Add("clickTime", &Screwdriver::clickTime);
  f.Add("ClickUI", &Screwdriver::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("Canvas");
  f.NeedsResource(HintBox::kResource);
});

}  // namespace game
