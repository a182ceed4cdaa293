/*
 * Throws the pieces of a smashed object apart once at the start, then counts down and destroys the
 * whole heap.
 */
#include "game/world/Debris.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Debris::Start() {
  engine::Vec3 centre = transform().position();
  for (auto* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    engine::Vec3 out = body->transform().position() - centre;
    // Height is dropped before normalising, so a piece's outward speed doesn't depend on how high
    // it sits.
    out.y = 0.0f;
    out = out.Normalized();
    // With Speed 3 a piece leaves at 3 m/s sideways and 1.8 m/s upwards.
    body->SetVelocity(out * Speed + engine::Vec3{0.0f, Speed * 0.6f, 0.0f});
    body->SetAngularVelocity({random().Range(-Spin, Spin), random().Range(-Spin, Spin), random().Range(-Spin, Spin)});
  }
}

void Debris::Update() {
  Lifetime -= deltaTime();
  if (Lifetime <= 0.0f) world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(Debris, [](engine::Fields<Debris>& f) {
  f.Add("Lifetime", &Debris::Lifetime);
  f.Add("Speed", &Debris::Speed);
  f.Add("Spin", &Debris::Spin);
});

}  // namespace game
