#include "game/world/KeyGreen.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KeyGreen, [](engine::Fields<KeyGreen>& f) {
  f.Add("clickTime", &KeyGreen::clickTime);
  f.Add("ClickUI", &KeyGreen::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
