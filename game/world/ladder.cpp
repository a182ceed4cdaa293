/*
 * Starts the climb by creating a camera rig at a stored point, turned 90 degrees about y.
 */
#include "game/world/ladder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void ladder::TakeObject() {
  // From height 3 upwards the player counts as already up, and the tap does nothing.
  if (!Player || Player->transform().position().y >= kClimbBelowHeight) return;
  Instantiate("CameraLaddern", CameraLadderDefaultPos, engine::Quat::Euler(0.0f, 90.0f, 0.0f));
}

ENGINE_REGISTER_COMPONENT(ladder, [](engine::Fields<ladder>& f) {
  f.Add("CameraLadderDefaultPos", &ladder::CameraLadderDefaultPos);
  f.Add("clickTime", &ladder::clickTime);
  f.NeedsObject(Tappable::kPlayerName);
  f.NeedsObject("tp_ladder");
  f.NeedsResource("CameraLaddern");
});

}  // namespace game
