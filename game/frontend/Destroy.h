#pragma once
// Removes its object once DestroyTimer seconds have run down.

#include "engine/core/Behaviour.h"

namespace game {

class Destroy : public engine::Behaviour {
 public:
  float DestroyTimer = 0.0f;

  void Update() override;
};

}  // namespace game
