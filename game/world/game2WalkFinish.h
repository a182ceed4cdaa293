#pragma once
// The walk-away ending of chapter 2 (after the bridge): the hero walks off
// towards "SphereWalk" while the ending camera's gaze sweeps for 2 s and then
// stays on the police car. It removes itself after the canoe route.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class game2WalkFinish : public engine::Behaviour {
 public:
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  engine::Ref<engine::GameObject> CameraLookWalk;
  engine::Ref<engine::GameObject> CameraWalk;
  engine::Ref<engine::GameObject> CopCar;
  float Timer1 = 2.0f;
  float CamX1 = 0.0f;
  float CamY1 = 0.0f;
  int State1 = 0;
  int State2 = 1;

  void Start() override;
  void Update() override;

 private:
  void Swing(float dt);
};

}  // namespace game
