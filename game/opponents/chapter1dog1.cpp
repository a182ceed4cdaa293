/*
 * Registers the dog's fields with the reflection system under their own names and declares that it
 * needs an object called GrandPa1.
 */
#include "game/opponents/chapter1dog1.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

ENGINE_REGISTER_COMPONENT(chapter1dog1, [](engine::Fields<chapter1dog1>& f) {
  f.Add("navMeshAgent", &chapter1dog1::navMeshAgent);
  f.Add("AnimT2", &chapter1dog1::AnimT2);
  f.Add("sceneName", &chapter1dog1::sceneName);
  f.Add("Action", &chapter1dog1::Action);
  f.Add("Timer1", &chapter1dog1::Timer1);
  f.NeedsObject("GrandPa1");
});

}  // namespace game
