#pragma once
// The camera of the chapter-1 ending: two crash sounds at 1.1 s and 1.6 s,
// then from 3 s a turn towards Angle, overshooting to 95° and settling at 90°.

#include "engine/core/Behaviour.h"

namespace game {

class CameraFinish : public engine::Behaviour {
 public:
  float Angle = 0.0f;  // the first heading, authored per scene
  float Speed = 0.3f;
  int State = 0;
  int State2 = 0;  // 1 once the first crash has sounded
  int State3 = 0;  // 1 once the second crash has sounded
  float Time1 = 3.0f;
  float Time2 = 1.1f;

  void Update() override;

 private:
  void Crashes();
  void Turn();
};

}  // namespace game
