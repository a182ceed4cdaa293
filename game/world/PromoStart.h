#pragma once
// The opening walk: the player's body walks on its own to
// "benchCushion782q1" under the blood and black overlays, which go when the
// walk ends (within 2 m of the goal).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class PromoStart : public engine::Behaviour {
 public:
  static constexpr float kArrivedDistance = 2.0f;

  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  engine::Vec3 toPos{};
  engine::Ref<engine::GameObject> mCanvasBlack;

  void Start() override;
  void Update() override;
};

}  // namespace game
