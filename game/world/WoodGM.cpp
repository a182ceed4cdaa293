#include "game/world/WoodGM.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WoodGM, [](engine::Fields<WoodGM>& f) {
  f.Add("clickTime", &WoodGM::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
