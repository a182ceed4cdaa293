/*
 * Drives a viewer model from the names and sets its subclass supplies: Start prepares it, OnEnable
 * restarts the walk and Update turns it.
 */
#include "game/opponents/ChInfoTurntable.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/World.h"
#include "game/opponents/AnimationSwitch.h"

namespace game {

void ChInfoTurntable::Start() {
  sceneName = world().activeSceneName();
  StepSound = GetComponent<engine::AudioSource>();
  engine::GameObject* camera = Find(KillCameraName());
  KillCamera() = camera;
  if (camera) camera->SetActive(false);
  ShowWalk();
  if (SilenceSteps() && StepSound) StepSound->volume = 0.0f;
}

void ChInfoTurntable::OnEnable() {
  // Without this, the switch would see the walk as already shown and set nothing.
  AnimT2.clear();
  ShowWalk();
}

void ChInfoTurntable::Update() {
  Yrot += kTurnSpeed * deltaTime();
  const engine::Vec3 e = transform().eulerAngles();
  // Only the Y angle is driven; Yrot grows without wrapping, a full turn every 9 seconds.
  transform().SetEulerAngles({e.x, Yrot, e.z});
}

void ChInfoTurntable::ShowWalk() {
  AnimationSwitch::Show(gameObject().GetComponentInChildren<engine::Animator>(true), AnimT2, AnimationBools(),
                        WalkAnimation());
}

}  // namespace game
