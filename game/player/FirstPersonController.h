#pragma once
// The player's body: a capsule character moved in fixed physics steps by the
// movement input (RunAxis), at a speed that follows the posture and the
// energy drink, held to the ground, falling with gravity when airborne. It
// turns with the look object, plays footsteps and a landing sound, bobs the
// camera and pushes loose physics bodies out of the way. There is no jumping.

#include <string>

#include "engine/core/Random.h"
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "game/player/FovKick.h"
#include "game/player/HeadBob.h"
#include "game/player/LandingDip.h"
#include "game/player/MouseLook.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace game {

class FirstPersonController : public engine::Behaviour {
 public:
  // Content settings.
  bool m_IsWalking = false;  // true: always m_WalkSpeed (posture and drink ignored)
  float m_WalkSpeed = 4.0f;
  float m_RunSpeed = 4.0f;   // recomputed every frame
  float m_RunstepLenghten = 0.7f;
  float m_StickToGroundForce = 10.0f;
  float m_GravityMultiplier = 2.0f;
  MouseLook m_MouseLook;
  bool m_UseFovKick = false;
  FovKick m_FovKick;
  bool m_UseHeadBob = true;
  HeadBob m_HeadBob;
  LandingDip m_JumpBob;
  float m_StepInterval = 5.0f;
  std::vector<std::string> m_FootstepSounds{"footstepWood1", "footstepWood2", "footstepWood3", "footstepWood4"};
  std::string m_LandSound = "land";

  // Run-time state.
  engine::Ref<engine::Camera> m_Camera;
  engine::Vec2 m_Input{};
  engine::Vec3 m_MoveDir{};
  engine::CollisionFlags m_CollisionFlags = engine::CollisionNone;
  bool m_PreviouslyGrounded = false;
  engine::Vec3 m_OriginalCameraPosition{};
  float m_StepCycle = 0.0f;
  float m_NextStep = 0.0f;
  bool m_Jumping = false;
  engine::Vec2 RunAxis{};  // movement input, written by the input glue every frame

  // Footsteps played so far and the clip of the last one (read by tools and tests).
  int footstepsPlayed() const { return footstepsPlayed_; }
  const std::string& lastFootstep() const { return lastFootstep_; }
  int landingsPlayed() const { return landingsPlayed_; }

  // The speed of this frame's posture and drink: 4 (+2 with the drink)
  // standing, 2 (+1) crouching.
  static float RunSpeedFor(bool standing, float energySpeed);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerHit& hit) override;

 private:
  engine::CharacterController* controller() const { return controller_.Get(); }
  engine::Transform* cameraTransform() const;
  void ExcludeHeadFromTaps();
  float StepFactor() const { return m_IsWalking ? 1.0f : m_RunstepLenghten; }
  engine::Vec3 GroundedMove(engine::Vec3 desired) const;
  void ProgressStepCycle(float speed, float dt);
  void PlayFootStepAudio();
  void PlayLandingSound();
  void UpdateCameraPosition(float speed, float dt);

  engine::Ref<engine::CharacterController> controller_;
  engine::Ref<engine::AudioSource> audio_;
  int footstepsPlayed_ = 0;
  int landingsPlayed_ = 0;
  std::string lastFootstep_;
  engine::Random stepJitter_{0x5eedf007ULL};
};

}  // namespace game
