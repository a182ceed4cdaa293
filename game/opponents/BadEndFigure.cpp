/*
 * Gives bad-ending characters a gradual turn and an animation switch.
 */
#include "game/opponents/BadEndFigure.h"

#include "engine/core/Animator.h"
#include "game/opponents/AnimationSwitch.h"

namespace game {

void BadEndFigure::TurnTowardsPlayer() {
  if (!Player) return;
  const engine::Vec3 me = transform().position();
  const engine::Vec3 target = Player->transform().position();
  // The target is taken at the figure's own height, so it never tilts up or down.
  const engine::Vec3 look = engine::Vec3{target.x, me.y, target.z} - me;
  // A player straight above or below leaves no direction to face.
  if (look.SqrLength() < 1e-10f) return;
  const engine::Quat wanted = engine::Quat::LookRotation(look);
  // Each call closes a tenth of the remaining angle: 90 degrees becomes 81, then 72.9.
  transform().SetRotation(engine::Slerp(transform().rotation(), wanted, kTurnFactor));
}

void BadEndFigure::Show(const std::string& animation) {
  AnimationSwitch::Show(gameObject().GetComponentInChildren<engine::Animator>(true), AnimT2,
                        AnimationSwitch::HumanBools(), animation);
}

}  // namespace game
