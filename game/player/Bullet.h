#pragma once
// The stun gun's projectile: flies where it was shot and removes itself when
// it hits something solid, reaches an opponent, or after LifeTime seconds.
// Opponents recognise it by its tag "bullet".

#include "engine/core/Behaviour.h"

namespace game {

class Bullet : public engine::Behaviour {
 public:
  float LifeTime = 4.0f;  // seconds

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  bool spent_ = false;
  void Spend(float delay = 0.0f);
};

}  // namespace game
