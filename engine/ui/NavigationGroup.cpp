/*
 * Registers firstSelected and puts the group on the EventSystem's list while it is active, taking
 * it off again if the world has that system.
 */
#include "engine/ui/NavigationGroup.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavigationGroup, [](Fields<NavigationGroup>& f) {
  f.Add("firstSelected", &NavigationGroup::firstSelected);
});

void NavigationGroup::OnBecameActive() { EventSystem::Get(world()).Add(this); }
void NavigationGroup::OnBecameInactive() {
  if (auto* es = world().FindSystem<EventSystem>()) es->Remove(this);
}

}  // namespace engine
