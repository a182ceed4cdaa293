/*
 * Adds two timed steps to the shared bad-end dog: in Action 2 a countdown leads to the lunge, in
 * Action 3 a second one leads to the death panel. Action then becomes 4, which neither branch
 * handles, so the sounds and the panel are not created again.
 */
#include "game/opponents/chapter1dog2.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/world/WorldActions.h"

namespace game {

void chapter1dog2::AfterRelease() {
  if (Action == 2) {
    Timer1 -= deltaTime();
    if (Timer1 <= 0.0f) {
      Action = 3;
      if (navMeshAgent) navMeshAgent->speed = kLungeSpeed;
      Show("isAttacking");
      Instantiate("sound/soundDogAttack");
    }
  } else if (Action == 3) {
    // The else above means this countdown, 0.7 s by default, starts the frame after the lunge.
    Timer2 -= deltaTime();
    if (Timer2 <= 0.0f) {
      Action = 4;
      Instantiate("soundHuman/SoundDeathMe");
      CreateUnderCanvas(*this, "UI/PanelDeath", "mPanelDead");
    }
  }
}

ENGINE_REGISTER_COMPONENT(chapter1dog2, [](engine::Fields<chapter1dog2>& f) {
  f.Add("navMeshAgent", &chapter1dog2::navMeshAgent);
  f.Add("AnimT2", &chapter1dog2::AnimT2);
  f.Add("sceneName", &chapter1dog2::sceneName);
  f.Add("Action", &chapter1dog2::Action);
  f.Add("Timer1", &chapter1dog2::Timer1);
  f.Add("Timer2", &chapter1dog2::Timer2);
  f.NeedsObject("GrandPa1").NeedsObject("Canvas");
  f.NeedsResource("sound/soundDogAttack").NeedsResource("soundHuman/SoundDeathMe").NeedsResource("UI/PanelDeath");
});

}  // namespace game
