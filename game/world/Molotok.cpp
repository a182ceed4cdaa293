#include "game/world/Molotok.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Molotok, [](engine::Fields<Molotok>& f) {
  f.Add("clickTime", &Molotok::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
});

}  // namespace game
