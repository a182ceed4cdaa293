#pragma once
// The stun gun's shoot button: a tap spends a charge and fires a projectile
// from "BulletPos" along the player's view; with no charges it says so. A
// hidden (or struck) player cannot shoot.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class IcoShoot : public engine::Behaviour {
 public:
  static constexpr float kShotForce = 1300.0f;

  engine::Ref<engine::GameObject> PlayerC;    // "FirstPersonCharacter", the aiming camera
  engine::Ref<engine::GameObject> BulletPos;  // where projectiles start

  void Start() override;
  void Shoot();

 private:
  void Fire();
};

}  // namespace game
