#pragma once
// Demo behaviour: an operation for a button that switches a light on and off.

#include "engine/core/Behaviour.h"
#include "engine/render/Light.h"

namespace samples {

class LightToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::Light> target;
  void Toggle();
};

}  // namespace samples
