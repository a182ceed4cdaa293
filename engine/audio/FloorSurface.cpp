/*
 * Registers the FloorSurface component with its one field, surface, by name.
 */
#include "engine/audio/FloorSurface.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FloorSurface, [](Fields<FloorSurface>& f) { f.Add("surface", &FloorSurface::surface); });

}  // namespace engine
