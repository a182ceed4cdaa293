#include "game/world/Saw.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Saw, [](engine::Fields<Saw>& f) {
  f.Add("clickTime", &Saw::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
