#include "game/world/ShootBool.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShootBool, [](engine::Fields<ShootBool>&) {});

}  // namespace game
