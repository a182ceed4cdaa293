// The bot in menus: a key pressed and let go, and a button closed whenever it
// shows up while a step waits (an interstitial ad over the loading screen).

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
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

void Walkthrough::Dismiss(const std::string& button) {
  if (dismissDown_) {
    input_.ReleaseTouch(walkthrough::kButtonTouch);
    dismissDown_ = false;
    return;
  }
  engine::GameObject* target = world().Find(button);
  engine::Vec2 at;
  if (!target || !engine::EventSystem::Get(world()).ScreenPointOf(*target, at)) return;
  input_.PressTouch(walkthrough::kButtonTouch, at);
  dismissDown_ = true;
}

}  // namespace game
