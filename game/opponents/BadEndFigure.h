#pragma once
// A character of the bad ending: keeps turning towards the player's place and
// shows the animation the camera drive asks for.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class BadEndFigure : public engine::Behaviour {
 public:
  static constexpr float kTurnFactor = 0.1f;

  engine::Ref<engine::GameObject> Player;
  std::string AnimT2;

 protected:
  // A tenth of the way round towards the player, on the horizontal plane.
  void TurnTowardsPlayer();
  void Show(const std::string& animation);
};

}  // namespace game
