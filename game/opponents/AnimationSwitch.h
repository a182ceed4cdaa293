#pragma once
// Shows one named animation on an animator: every bool of the character's set
// is cleared in order and the named one is set, only when it differs from the
// last one shown.

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

class AnimationSwitch {
 public:
  // The bools of Ridora and Grandpa.
  static const std::vector<std::string>& HumanBools();
  // The bools of the dog (its stun pose "die" is not among them).
  static const std::vector<std::string>& DogBools();

  // False when `name` is already `last` (nothing changes).
  static bool Show(engine::Animator* animator, std::string& last, const std::vector<std::string>& bools,
                   const std::string& name);
};

}  // namespace game
