#pragma once
// The climbing camera: rises at 0.9 m/s up to about 6 m, drifting sideways,
// and after 4 s puts the player at the top of the ladder ("tp_ladder") and
// removes itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class CameraLadderDefaultPos : public engine::Behaviour {
 public:
  static constexpr float kTopHeight = 6.0f;
  static constexpr float kClimbSpeed = 0.9f;
  static constexpr float kDrift = 0.003f;

  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> TP_ladder;
  float Ypos = 0.0f;
  float Xpos = 0.0f;
  float TimeLeft = 4.0f;

  void Start() override;
  void Update() override;

 private:
  void PutPlayerOnTop();
};

}  // namespace game
