#pragma once
// A vehicle of the chapter-2 ending that drives past along world x at a
// constant authored speed.

#include "engine/core/Behaviour.h"

namespace game {

class game2FinishTaxi : public engine::Behaviour {
 public:
  float Xpos = 0.0f;
  float Speed = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
