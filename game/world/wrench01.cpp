/*
 * Registers the wrench's tap time, its ClickUI field and the player object it needs.
 */
#include "game/world/wrench01.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(wrench01, [](engine::Fields<wrench01>& f) {
  f.Add("clickTime", &wrench01::clickTime);
  f.Add("ClickUI", &wrench01::ClickUI);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
