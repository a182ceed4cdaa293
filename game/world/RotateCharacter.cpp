#include "game/world/RotateCharacter.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RotateCharacter, [](engine::Fields<RotateCharacter>&) {});

}  // namespace game
