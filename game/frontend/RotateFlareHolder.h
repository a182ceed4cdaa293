#pragma once
// Turns its object steadily about its own axes (60, 30 and 12 degrees a second).

#include "engine/core/Behaviour.h"

namespace game {

class RotateFlareHolder : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
