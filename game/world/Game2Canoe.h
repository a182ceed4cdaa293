#pragma once
// The canoe ending of chapter 2: the canoe with the hero moves off towards
// "SphereCanoe" while the ending camera follows its look-at target along a
// 10 s path (a 4 s sweep, a 3 s rest, a 3 s sweep back and down). It removes
// itself after the bridge route.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class Game2Canoe : public engine::Behaviour {
 public:
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  engine::Ref<engine::GameObject> CameraCanoe;
  engine::Ref<engine::GameObject> CameraLookCanoe;
  float Timer1 = 4.0f;
  float Timer2 = 3.0f;
  float Timer3 = 3.0f;
  float CamX1 = 0.0f;
  float CamY1 = 0.0f;
  int State1 = 0;
  int State2 = 1;
  int State3 = 1;

  void Start() override;
  void Update() override;

 private:
  void MoveTarget();
};

}  // namespace game
