/*
 * Registers the box with the world's NavigationSystem on activation and takes it out on
 * deactivation or removal, where a system that no longer exists is simply skipped.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshObstacle::OnBecameActive() { world().GetSystem<NavigationSystem>().AddObstacle(*this); }

void NavMeshObstacle::OnBecameInactive() {
  if (auto* nav = world().FindSystem<NavigationSystem>()) nav->RemoveObstacle(*this);
}

void NavMeshObstacle::OnRemoved() { OnBecameInactive(); }

ENGINE_REGISTER_COMPONENT(NavMeshObstacle, [](Fields<NavMeshObstacle>& f) {
  f.Add("center", &NavMeshObstacle::center);
  f.Add("size", &NavMeshObstacle::size);
});

}  // namespace engine
