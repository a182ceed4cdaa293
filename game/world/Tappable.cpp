#include "game/world/Tappable.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/world/WorldActions.h"

namespace game {

namespace {
// Game time is a float summed frame by frame; a press held for exactly the
// limit must not fail on the last bit of rounding.
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

void Tappable::Start() { Player = Find(kPlayerName); }

float Tappable::PlayerDistance() const {
  engine::GameObject* player = Player.Get();
  if (!player) return std::numeric_limits<float>::infinity();
  return engine::Distance(player->transform().position(), transform().position());
}

void Tappable::OnPointerDown(const engine::PointerEvent&) {
  if (!PressGate()) return;
  if (!PlayerWithinReach()) return;
  if (!Precondition()) {
    std::string refusal = RefusalMessage();
    if (!refusal.empty()) ShowMessage(*this, refusal);
    return;
  }
  clickTime = time().time;
  pressAccepted_ = true;
  OnPressAccepted();
}

void Tappable::OnPointerUp(const engine::PointerEvent&) {
  if (rule_.dropButtonGuard) ClickUI = PointerOverDropButton();
  if (rule_.timeLimit) {
    bool tooLate = !pressAccepted_ || time().time - clickTime > kTapSeconds + kTimeTolerance;
    if (tooLate) {
      OnReleaseTooLate();
      return;
    }
  }
  if (rule_.dropButtonGuard && ClickUI) return;
  if (!PlayerWithinReach()) return;
  if (rule_.repeatPrecondition && !Precondition()) return;
  OnTap();
}

bool Tappable::PointerOverDropButton() const {
  auto* events = world().FindSystem<engine::EventSystem>();
  if (!events || !events->IsPointerOverGameObject()) return false;
  engine::GameObject* selected = events->currentSelectedGameObject();
  return selected && selected->name() == kDropButtonName;
}

}  // namespace game
