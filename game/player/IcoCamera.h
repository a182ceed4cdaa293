#pragma once
// The camera warning icon: its square side pulses between 140 and 180 at
// about 70 units a second.

#include "engine/core/Behaviour.h"

namespace game {

class IcoCamera : public engine::Behaviour {
 public:
  float Size = 140.0f;
  float SizePlus = 0.0f;

  void Update() override;
};

}  // namespace game
