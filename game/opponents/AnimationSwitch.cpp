/*
 * Holds the two animation sets and the switch that keeps one bool of a set on at a time.
 */
#include "game/opponents/AnimationSwitch.h"

#include "engine/core/Animator.h"

namespace game {

const std::vector<std::string>& AnimationSwitch::HumanBools() {
  static const std::vector<std::string> kBools{"die", "search", "idle", "attack", "walk"};
  return kBools;
}

const std::vector<std::string>& AnimationSwitch::DogBools() {
  static const std::vector<std::string> kBools{"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"};
  return kBools;
}

bool AnimationSwitch::Show(engine::Animator* animator, std::string& last, const std::vector<std::string>& bools,
                           const std::string& name) {
  if (name == last) return false;
  // Recorded before the animator is tested: with no animator the name still counts as shown, and
  // repeating it returns false.
  last = name;
  if (!animator) return true;
  for (const std::string& b : bools) animator->SetBool(b, false);
  animator->SetBool(name, true);
  return true;
}

}  // namespace game
