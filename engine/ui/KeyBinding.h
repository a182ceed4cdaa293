#pragma once
// A key (and optionally a gamepad button) that taps an interface button on the
// desktop: {"type": "KeyBinding", "key": "Q", "gamepadButton": "X", "target": "IcoDropDown"}.
// The target is the object carrying the Button (empty: this object). Only an
// active, interactable button is tapped.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class KeyBinding : public Component {
 public:
  std::string key;
  std::string gamepadButton;
  Ref<GameObject> target;

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
};

}  // namespace engine
