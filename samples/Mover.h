#pragma once
// Demo behaviour for the sandbox scene: moves its object back and forth along
// an axis and logs each turn.

#include "engine/core/Behaviour.h"

namespace samples {

class Mover : public engine::Behaviour {
 public:
  engine::Vec3 axis{1, 0, 0};
  float distance = 2.0f;
  float speed = 1.0f;
  int turns = 0;

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 origin_{};
  float offset_ = 0;
  float direction_ = 1;
};

}  // namespace samples
