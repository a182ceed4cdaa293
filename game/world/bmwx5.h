#pragma once
// The escape car of the chapter-1 ending: accelerates at 3 units/s² along
// world x from its authored speed up to 60 units/s.

#include "engine/core/Behaviour.h"

namespace game {

class bmwx5 : public engine::Behaviour {
 public:
  static constexpr float kAcceleration = 3.0f;
  static constexpr float kTopSpeed = 60.0f;

  float Speed = 0.0f;

  void Update() override;
};

}  // namespace game
