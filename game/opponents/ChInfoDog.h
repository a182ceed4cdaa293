/*
 * Fills in what ChInfoTurntable asks for, so the base class can run the dog's turning and walking.
 */
#pragma once
// Grandpa's dog on the turntable of the character viewer.

#include "game/opponents/AnimationSwitch.h"
#include "game/opponents/ChInfoTurntable.h"

namespace game {

class ChInfoDog : public ChInfoTurntable {
 public:
  engine::Ref<engine::GameObject> CameraGrandMA;

 protected:
  const char* KillCameraName() const override { return "CameraDogPA"; }
  const std::string& WalkAnimation() const override;
  const std::vector<std::string>& AnimationBools() const override { return AnimationSwitch::DogBools(); }
  bool SilenceSteps() const override { return false; }
  // Start stores the object named by KillCameraName through this reference, so the field
  // CameraGrandMA holds "CameraDogPA" here.
  engine::Ref<engine::GameObject>& KillCamera() override { return CameraGrandMA; }
};

}  // namespace game
