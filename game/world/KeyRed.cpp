#include "game/world/KeyRed.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(KeyRed, [](engine::Fields<KeyRed>& f) {
  f.Add("clickTime", &KeyRed::clickTime);
  f.Add("ClickUI", &KeyRed::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
