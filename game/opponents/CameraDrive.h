#pragma once
// A scripted camera drive of the bad ending: the camera travels along a
// straight line, keeps looking at a look-target that the script moves, and
// steps through timed phases whose actions (sounds, a character set moving,
// a push of the camera, the death panel) belong to each ending.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class CameraDrive : public engine::Behaviour {
 public:
  static constexpr int kPhases = 13;
  static constexpr int kFinished = 13;

  engine::Vec3 CamPos{};
  engine::Vec3 LookPos{};
  engine::Ref<engine::GameObject> LookCamera1;
  engine::Ref<engine::AudioSource> Drag;
  std::vector<float> TimerLook;
  float TimerMove = 17.5f;
  int StateLook = 0;
  int StateAddForce = 0;
  int StateDeath = 0;

 protected:
  // Takes the camera's position, the look-target and the drag sound.
  void TakeSceneObjects(const char* lookTargetName);
  // Counts the current phase down; a phase that runs out moves on (one a frame).
  void AdvancePhase();
  // Moves the look-target by `rate` units a second.
  void MoveLookTarget(engine::Vec3 rate);
  void LookAtTarget();
  // Gives the camera a physics body (if it has none) and pushes it.
  void PushCamera(engine::Vec3 force);
  // The death panel over everything.
  void ShowDeathPanel();
};

}  // namespace game
