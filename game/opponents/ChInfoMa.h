/*
 * Fills in what ChInfoTurntable asks for, so the base class can run Ridora's turning and walking.
 */
#pragma once
// Ridora on the turntable of the character viewer.

#include "game/opponents/AnimationSwitch.h"
#include "game/opponents/ChInfoTurntable.h"

namespace game {

class ChInfoMa : public ChInfoTurntable {
 public:
  engine::Ref<engine::GameObject> CameraGrandMA;

 protected:
  const char* KillCameraName() const override { return "CameraGrandMA"; }
  const std::string& WalkAnimation() const override;
  const std::vector<std::string>& AnimationBools() const override { return AnimationSwitch::HumanBools(); }
  // Makes Start set the step sound's volume to zero.
  bool SilenceSteps() const override { return true; }
  // Start stores the camera it finds through this reference.
  engine::Ref<engine::GameObject>& KillCamera() override { return CameraGrandMA; }
};

}  // namespace game
