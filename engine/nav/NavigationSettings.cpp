/*
 * Registers the bake settings with reflection under the names listed here; NavigationSystem::Bake
 * copies the same seven fields into its config, so a new setting needs an entry in both places.
 */
#include "engine/nav/NavigationSettings.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavigationSettings, [](Fields<NavigationSettings>& f) {
  f.Add("cellSize", &NavigationSettings::cellSize);
  f.Add("cellHeight", &NavigationSettings::cellHeight);
  f.Add("agentRadius", &NavigationSettings::agentRadius);
  f.Add("agentHeight", &NavigationSettings::agentHeight);
  f.Add("agentMaxClimb", &NavigationSettings::agentMaxClimb);
  f.Add("agentMaxSlope", &NavigationSettings::agentMaxSlope);
  f.Add("tileSize", &NavigationSettings::tileSize);
});

}  // namespace engine
