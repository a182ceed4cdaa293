/*
 * Makes the class known to the reflection system with five named fields and the GrandPa1
 * requirement; its behaviour comes entirely from BadEndDog.
 */
#include "game/opponents/chapter1dog3.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

ENGINE_REGISTER_COMPONENT(chapter1dog3, [](engine::Fields<chapter1dog3>& f) {
  f.Add("navMeshAgent", &chapter1dog3::navMeshAgent);
  f.Add("AnimT2", &chapter1dog3::AnimT2);
  f.Add("sceneName", &chapter1dog3::sceneName);
  f.Add("Action", &chapter1dog3::Action);
  f.Add("Timer1", &chapter1dog3::Timer1);
  f.NeedsObject("GrandPa1");
});

}  // namespace game
