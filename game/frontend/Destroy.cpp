/*
 * Counts a timer down by the frame time and destroys its own object on the update that reaches
 * zero.
 */
#include "game/frontend/Destroy.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace game {

void Destroy::Update() {
  DestroyTimer -= deltaTime();
  if (DestroyTimer <= 0.0f) world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(Destroy, [](engine::Fields<Destroy>& f) { f.Add("DestroyTimer", &Destroy::DestroyTimer); });

}  // namespace game
