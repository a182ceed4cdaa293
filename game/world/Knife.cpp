#include "game/world/Knife.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Knife, [](engine::Fields<Knife>& f) {
  f.Add("clickTime", &Knife::clickTime);
  f.Add("ClickUI", &Knife::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
