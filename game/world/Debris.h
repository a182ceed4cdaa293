#pragma once
// Flying pieces of something smashed: when created, every piece with a
// physics body is thrown outwards and spun; the whole heap removes itself
// after Lifetime seconds.

#include "engine/core/Behaviour.h"

namespace game {

class Debris : public engine::Behaviour {
 public:
  float Lifetime = 6.0f;   // seconds until the pieces are gone
  float Speed = 3.0f;      // outward throw, metres per second
  float Spin = 6.0f;       // radians per second, at most

  void Start() override;
  void Update() override;
};

}  // namespace game
