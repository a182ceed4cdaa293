#pragma once
// A model of the character viewer: turns on its turntable at 40 degrees a
// second and plays its walk animation, started again each time it is shown.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class ChInfoTurntable : public engine::Behaviour {
 public:
  static constexpr float kTurnSpeed = 40.0f;  // degrees a second

  engine::Ref<engine::AudioSource> StepSound;
  std::string AnimT2;
  std::string sceneName;
  float Yrot = 0.0f;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 protected:
  virtual const char* KillCameraName() const = 0;
  virtual const std::string& WalkAnimation() const = 0;
  virtual const std::vector<std::string>& AnimationBools() const = 0;
  // Ridora and Grandpa walk silently here.
  virtual bool SilenceSteps() const { return true; }
  // The kill-camera reference of the model's own script.
  virtual engine::Ref<engine::GameObject>& KillCamera() = 0;

 private:
  void ShowWalk();
};

}  // namespace game
