#pragma once
// Demo behaviour: an operation for a button that switches a light on and off.

#include "engine/core/Behaviour.h"
#include "engine/render/Light.h"

namespace engine {

class LightToggle : public Behaviour {
 public:
  Ref<Light> target;
  void Toggle();
};

}  // namespace engine
