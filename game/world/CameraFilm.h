#pragma once
// A filming camera: rises slowly and keeps looking at "PromoSphere", which
// starts drifting up and sideways once Timer1 has run out.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class CameraFilm : public engine::Behaviour {
 public:
  float StartPos = 0.0f;
  float Timer1 = 0.0f;
  engine::Ref<engine::GameObject> PromoSphere;

  void Start() override;
  void Update() override;
};

}  // namespace game
