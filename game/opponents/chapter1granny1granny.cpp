/*
 * Turns Ridora towards the player each frame and plays her attack once the static Action is 1,
 * which chapter1granny1 sets in phase 9. She is removed unless BadEndNumber is 0.
 */
#include "game/opponents/chapter1granny1granny.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
[[maybe_unused]] const bool kResetRegistered =
    engine::ProcessState::RegisterReset("chapter1granny1granny", [] { chapter1granny1granny::Action = 0; });
}  // namespace

void chapter1granny1granny::Start() {
  if (VariblesGlobal::BadEndNumber != 0) {
    Destroy(&gameObject());
    return;
  }
  // Action is static, so a value from an earlier showing would otherwise start the attack at once.
  Action = 0;
}

void chapter1granny1granny::Update() {
  if (gameObject().destroyPending()) return;
  TurnTowardsPlayer();
  if (Action == 1) Show("attack");
}

ENGINE_REGISTER_COMPONENT(chapter1granny1granny, [](engine::Fields<chapter1granny1granny>& f) {
  f.Add("Player", &chapter1granny1granny::Player);
  f.Add("AnimT2", &chapter1granny1granny::AnimT2);
});

}  // namespace game
