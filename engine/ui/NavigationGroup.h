#pragma once
// Marks a menu or dialog whose buttons keyboard and gamepad can walk: while
// it is the topmost active group (the last drawn), arrows / d-pad / left stick
// move the focus between its buttons, Tab and Shift+Tab go to the next and
// previous one, Enter or the gamepad's A presses the focused button, and the
// mouse passing over a button focuses it. Key bindings outside the topmost
// group are ignored while it is open, so a dialog keeps the keys to itself.
//   {"type": "NavigationGroup", "firstSelected": "ButtonStart"}

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class NavigationGroup : public Component {
 public:
  Ref<GameObject> firstSelected;  // focused by the first move (empty: the top-left button)

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
};

}  // namespace engine
