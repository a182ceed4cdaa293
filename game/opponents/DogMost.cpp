/*
 * Registers the marker without a field callback, as it has no fields.
 */
#include "game/opponents/DogMost.h"

#include "engine/core/Reflection.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DogMost, nullptr);

}  // namespace game
