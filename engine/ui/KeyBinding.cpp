/*
 * Registers the binding's fields and keeps it on the EventSystem's list while active; the null
 * check lets it deactivate in a world that has no such system.
 */
#include "engine/ui/KeyBinding.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(KeyBinding, [](Fields<KeyBinding>& f) {
  f.Add("key", &KeyBinding::key);
  f.Add("gamepadButton", &KeyBinding::gamepadButton);
  f.Add("target", &KeyBinding::target);
});

void KeyBinding::OnBecameActive() { EventSystem::Get(world()).Add(this); }
void KeyBinding::OnBecameInactive() {
  if (auto* es = world().FindSystem<EventSystem>()) es->Remove(this);
}

}  // namespace engine
