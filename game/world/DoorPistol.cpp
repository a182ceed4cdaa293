/*
 * Registers a marker component that has no fields and no requirements.
 */
#include "game/world/DoorPistol.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DoorPistol, [](engine::Fields<DoorPistol>&) {});

}  // namespace game
