/*
 * Joins the event system while active; deactivation clears press, finger and drag, so a later
 * activation does not start with stale input.
 */
#include "engine/ui/TouchField.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TouchField, nullptr);

void TouchField::OnBecameActive() { EventSystem::Get(world()).Add(this); }
void TouchField::OnBecameInactive() {
  pressed_ = false;
  pointerId_ = -1;
  dist_ = {};
  if (auto* es = world().FindSystem<EventSystem>()) es->Remove(this);
}

}  // namespace engine
