#include "game/player/Bullet.h"

#include "engine/core/Reflection.h"

namespace game {

void Bullet::Start() { Destroy(&gameObject(), LifeTime); }

void Bullet::Spend(float delay) {
  if (spent_) return;
  spent_ = true;
  Destroy(&gameObject(), delay);
}

void Bullet::OnCollisionEnter(const engine::Collision&) { Spend(); }

// Removed at the end of the frame, after the opponent's own trigger has seen it.
void Bullet::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag("Bot")) Spend();
}

ENGINE_REGISTER_COMPONENT(Bullet, [](engine::Fields<Bullet>& f) { f.Add("LifeTime", &Bullet::LifeTime); });

}  // namespace game
