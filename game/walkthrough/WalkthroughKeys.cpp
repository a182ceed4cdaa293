// The bot at the keyboard: one key pressed and let go (menus, the pause menu).

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughSupport.h"

namespace game {

double Walkthrough::Clock() const { return world().time().realtimeSinceStartup; }

void Walkthrough::StepKey(const WalkthroughStep& step) {
  const engine::Key key = engine::KeyFromName(step.target);
  if (phase_ == Phase::Move) {
    input_.SetKey(key, true);
    phase_ = Phase::PressDown;
    return;
  }
  if (phase_ == Phase::PressDown) {
    input_.SetKey(key, false);
    phase_ = Phase::Settle;
    phaseTime_ = 0;
    return;
  }
  if (phaseTime_ >= walkthrough::kSettleSeconds) NextStep();
}

}  // namespace game
