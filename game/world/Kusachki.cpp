#include "game/world/Kusachki.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Kusachki, [](engine::Fields<Kusachki>& f) {
  f.Add("clickTime", &Kusachki::clickTime);
  f.Add("ClickUI", &Kusachki::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
