/*
 * Runs Grandpa's part as a small state machine on the static Action: 0 waits, 1 steps back, 2
 * searches, 3 stands. The camera drive chapter1grandpa1 sets 1 in its phase 6, and the two timers
 * carry it on from there.
 */
#include "game/opponents/chapter1grandpa1grandpa.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
[[maybe_unused]] const bool kResetRegistered =
    engine::ProcessState::RegisterReset("chapter1grandpa1grandpa", [] { chapter1grandpa1grandpa::Action = 0; });
}  // namespace

void chapter1grandpa1grandpa::Start() {
  if (VariblesGlobal::BadEndNumber != 1) {
    Destroy(&gameObject());
    return;
  }
  Action = 0;
  Pos = transform().position();
}

void chapter1grandpa1grandpa::Update() {
  if (gameObject().destroyPending()) return;
  TurnTowardsPlayer();
  if (Action == 1) {
    Show("walk");
    // One unit per second, so the default Timer1 of 2 s gives about 2 units.
    Pos.z -= deltaTime();
    Timer1 -= deltaTime();
    if (Timer1 <= 0.0f) Action = 2;
    transform().SetPosition(Pos);
  }
  // A separate if, not an else: when Timer1 runs out, the search begins in the same frame.
  if (Action == 2) {
    Show("search");
    Timer2 -= deltaTime();
    if (Timer2 <= 0.0f) Action = 3;
  }
  if (Action == 3) Show("idle");
}

ENGINE_REGISTER_COMPONENT(chapter1grandpa1grandpa, [](engine::Fields<chapter1grandpa1grandpa>& f) {
  f.Add("Player", &chapter1grandpa1grandpa::Player);
  f.Add("AnimT2", &chapter1grandpa1grandpa::AnimT2);
  f.Add("Timer1", &chapter1grandpa1grandpa::Timer1);
  f.Add("Timer2", &chapter1grandpa1grandpa::Timer2);
  f.Add("Pos", &chapter1grandpa1grandpa::Pos);
});

}  // namespace game
