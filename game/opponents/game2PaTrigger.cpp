/*
 * Trigger and collision contacts both lead to Reached, which sets game2_PosGrandPA and removes the
 * object.
 */
#include "game/opponents/game2PaTrigger.h"

#include "engine/core/Reflection.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void game2PaTrigger::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.other) Reached(*collision.other);
}

void game2PaTrigger::Reached(const engine::GameObject& other) {
  // Removal is deferred, so a second contact may still arrive; the pending check drops it.
  if (!other.CompareTag("Bot") || gameObject().destroyPending()) return;
  VariblesGlobal::game2_PosGrandPA = 1;
  Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(game2PaTrigger, [](engine::Fields<game2PaTrigger>& f) { f.NeedsTag("Bot"); });

}  // namespace game
