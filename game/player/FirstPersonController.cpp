/*
 * Splits the player's movement between two clocks. Update, once a frame, refreshes the run speed,
 * turns the view and detects landings; FixedUpdate turns RunAxis into m_MoveDir, moves the
 * controller, and feeds the resulting velocity to the footsteps and the camera. Start has to come
 * first, because it fetches the controller and records the camera's rest position that the bobbing
 * is measured from. The two paths share m_MoveDir, m_StepCycle, m_NextStep and m_JumpBob, so a
 * landing seen in Update changes the next fixed step.
 */
#include "game/player/FirstPersonController.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/state/PlayerSettings.h"
#include "game/state/VariblesGlobal.h"

namespace game {

namespace {
// The layer of the player's body collider that opponents' sight rays hit;
// the player's own taps pass through it.
constexpr const char* kPlayerHeadLayer = "PlayerHead";
}  // namespace

// Crouching halves the drink's bonus along with the base, so the crouched speed is half the
// standing one for any energySpeed: with 2 it is 3 against 6.
float FirstPersonController::RunSpeedFor(bool standing, float energySpeed) {
  return standing ? energySpeed + 4.0f : energySpeed * 0.5f + 2.0f;
}

// Null when the body has no camera; the callers test for that and skip their camera work.
engine::Transform* FirstPersonController::cameraTransform() const {
  engine::Camera* camera = m_Camera.Get();
  return camera ? &camera->transform() : nullptr;
}

void FirstPersonController::Start() {
  controller_ = GetComponent<engine::CharacterController>();
  audio_ = GetComponent<engine::AudioSource>();
  m_Camera = gameObject().GetComponentInChildren<engine::Camera>();
  if (engine::Transform* cam = cameraTransform()) {
    m_OriginalCameraPosition = cam->localPosition();
    // Has to precede m_FovKick.Setup, which takes the camera's current field of view as the
    // resting one.
    m_Camera->fieldOfView = PlayerSettings::FieldOfView();
    m_FovKick.Setup(m_Camera.Get());
    m_HeadBob.Setup(m_OriginalCameraPosition, m_StepInterval);
    m_MouseLook.Init(transform(), *cam);
  }
  m_MouseLook.events = &engine::EventSystem::Get(world());
  m_StepCycle = 0.0f;
  m_NextStep = m_StepCycle / 2.0f;
  m_Jumping = false;
  ExcludeHeadFromTaps();
}

void FirstPersonController::ExcludeHeadFromTaps() {
  const int layer = engine::Layers::Find(kPlayerHeadLayer);
  // A negative index cannot be shifted by; the mask then stays as it is.
  if (layer < 0) return;
  world().GetSystem<engine::WorldPointer>().layerMask &= ~(1u << static_cast<unsigned>(layer));
}

// ---- every frame ---------------------------------------------------------------------

void FirstPersonController::Update() {
  if (world().time().timeScale <= 0.0f) return;  // the pause menu is open: no look, no pointer lock
  m_RunSpeed = RunSpeedFor(VariblesGlobal::PositionUP, VariblesGlobal::EnergySpeed);
  if (m_FovKick.originalFov() != PlayerSettings::FieldOfView()) m_FovKick.SetBase(PlayerSettings::FieldOfView());
  auto* input = world().FindSystem<engine::InputSystem>();
  if (engine::Transform* cam = cameraTransform())
    m_MouseLook.LookRotation(transform(), *cam, VariblesGlobal::Sensitivity, deltaTime(), input);
  // Advanced here by frame time, but its offset is applied in the fixed step, by
  // UpdateCameraPosition.
  m_JumpBob.Update(deltaTime());
  if (m_UseFovKick) m_FovKick.Update(deltaTime());

  const bool grounded = controller() && controller()->isGrounded();
  // m_PreviouslyGrounded starts false, so the first grounded frame after the start counts as a
  // landing too.
  if (!m_PreviouslyGrounded && grounded) {
    m_JumpBob.DoBobCycle();
    PlayLandingSound();
    // Puts the next footstep half a cycle unit after the landing, wherever the old mark stood: at
    // a cycle of 12 the mark becomes 12.5.
    m_NextStep = m_StepCycle + 0.5f;
    m_MoveDir.y = 0.0f;
  }
  // Walking off an edge: on the ground m_MoveDir.y was held at -m_StickToGroundForce, and without
  // this reset the fall would begin at that speed instead of from rest.
  if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
  m_PreviouslyGrounded = grounded;
}

// ---- every fixed step ------------------------------------------------------------------

void FirstPersonController::FixedUpdate() {
  engine::CharacterController* cc = controller();
  // Leaving here also skips the footsteps, the camera and the cursor lock. The helpers called
  // below use controller() unchecked and rely on this test.
  if (!cc || !cc->isActiveAndEnabled()) return;
  const float dt = deltaTime();
  const float speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
  m_Input = RunAxis;
  // Caps the diagonal: (1, 1) is 1.41 long and becomes (0.71, 0.71). GroundedMove rescales the
  // move to one unit anyway, so a half push of (0, 0.5) also moves at full speed.
  if (m_Input.SqrLength() > 1.0f) m_Input = m_Input.Normalized();

  const engine::Vec3 desired =
      GroundedMove(transform().forward() * m_Input.y + transform().right() * m_Input.x);
  // The vertical part of the slope move is dropped, as y belongs to the ground force or gravity.
  // On a 45 degree slope, going straight up or down leaves 0.71 of the speed horizontally.
  m_MoveDir.x = desired.x * speed;
  m_MoveDir.z = desired.z * speed;
  if (cc->isGrounded()) {
    // Set, not accumulated: a constant downward press keeps the body in contact when the ground
    // falls away on slopes and steps.
    m_MoveDir.y = -m_StickToGroundForce;
  } else {
    m_MoveDir += engine::Physics::gravity(world()) * m_GravityMultiplier * dt;
  }
  m_CollisionFlags = cc->Move(m_MoveDir * dt);

  // This and the camera update read the controller's velocity, so they follow the Move.
  ProgressStepCycle(speed, dt);
  UpdateCameraPosition(speed, dt);
  m_MouseLook.UpdateCursorLock(world().FindSystem<engine::InputSystem>());
}

// The move along the ground under the body, one unit long (zero when there is no move).
engine::Vec3 FirstPersonController::GroundedMove(engine::Vec3 desired) const {
  engine::CharacterController* cc = controller();
  engine::RaycastHit hit;
  // A sphere as wide as the capsule finds the slope under the body; triggers are ignored so that a
  // zone volume cannot pass for ground.
  engine::Physics::SphereCast(world(), transform().position(), cc->radius, engine::Vec3::Down(), hit,
                              cc->height / 2.0f, ~0u, engine::QueryTriggers::Ignore);
  engine::Vec3 projected = engine::ProjectOnPlane(desired, hit.normal);
  const float length = projected.Length();
  // The threshold avoids dividing by zero when there is no input.
  return length > 1e-5f ? projected / length : engine::Vec3{};
}

void FirstPersonController::ProgressStepCycle(float speed, float dt) {
  const engine::Vec3 velocity = controller()->velocity();
  // Needs both real motion and input, so pushing against a wall without moving makes no steps.
  // Running at 4 with a factor of 0.7 adds 4 + 2.8 = 6.8 units a second, which is a step about
  // every 0.74 s at an interval of 5.
  if (velocity.SqrLength() > 0.0f && (m_Input.x != 0.0f || m_Input.y != 0.0f))
    m_StepCycle += (velocity.Length() + speed * StepFactor()) * dt;
  if (!(m_StepCycle > m_NextStep)) return;
  // Moves on even if PlayFootStepAudio then stays silent in the air, so missed steps do not pile
  // up.
  m_NextStep = m_StepCycle + m_StepInterval;
  PlayFootStepAudio();
}

// A clip other than the last one: pick from all but the front, play it, move it to the front.
void FirstPersonController::PlayFootStepAudio() {
  // The front entry is excluded from the pick, so at least two clips are needed.
  if (!controller()->isGrounded() || m_FootstepSounds.size() < 2) return;
  const int n = world().random().Range(1, static_cast<int>(m_FootstepSounds.size()));
  const std::string clip = m_FootstepSounds[static_cast<size_t>(n)];
  if (auto* source = audio_.Get()) {
    source->clip = clip;
    // A little life in every step: ±5 % pitch, ±10 % level (its own generator,
    // so the world's random sequence is untouched).
    const float pitch = stepJitter_.Range(0.95f, 1.05f), level = stepJitter_.Range(0.9f, 1.0f);
    source->PlayOneShot(clip, level, pitch);
  }
  // The record and the counter advance even without an audio source.
  lastFootstep_ = clip;
  ++footstepsPlayed_;
  // With clips A B C D and n = 2 the list becomes C B A D, so C cannot be picked next time.
  std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[0]);
}

void FirstPersonController::PlayLandingSound() {
  if (auto* source = audio_.Get()) {
    source->clip = m_LandSound;
    source->Play();
  }
  ++landingsPlayed_;
}

void FirstPersonController::UpdateCameraPosition(float speed, float dt) {
  engine::Transform* cam = cameraTransform();
  if (!m_UseHeadBob || !cam) return;
  const engine::Vec3 velocity = controller()->velocity();
  engine::Vec3 position;
  if (velocity.Length() > 0.0f && controller()->isGrounded()) {
    cam->SetLocalPosition(m_HeadBob.DoHeadBob(velocity.Length() + speed * StepFactor(), dt));
    position = cam->localPosition();
    position.y = cam->localPosition().y - m_JumpBob.Offset();
  } else {
    // Keeps x and z where the sway left them, so the camera does not jump sideways on stopping.
    position = cam->localPosition();
    // Measured from the rest height, not the current one, which already contains the last offset;
    // otherwise the dip would add up with every fixed step.
    position.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
  }
  cam->SetLocalPosition(position);
}

// ---- pushing loose bodies ----------------------------------------------------------------

void FirstPersonController::OnControllerColliderHit(const engine::ControllerHit& hit) {
  engine::CharacterController* cc = controller();
  // An exact comparison: contact below together with another side still goes on to push.
  if (!cc || cc->collisionFlags() == engine::CollisionBelow) return;  // standing on it
  auto* collider = dynamic_cast<engine::Collider*>(hit.collider);
  engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
  if (!body || body->isKinematic) return;
  // Applied at the contact point, so an off-centre touch can also spin the body. At 4 units a
  // second the impulse is 0.4.
  body->AddForceAtPosition(cc->velocity() * 0.1f, hit.point, engine::ForceMode::Impulse);
}

ENGINE_REGISTER_COMPONENT(FirstPersonController, [](engine::Fields<FirstPersonController>& f) {
  using C = FirstPersonController;
  f.Add("m_IsWalking", &C::m_IsWalking);
  f.Add("m_WalkSpeed", &C::m_WalkSpeed);
  f.Add("m_RunSpeed", &C::m_RunSpeed);
  f.Add("m_RunstepLenghten", &C::m_RunstepLenghten);
  f.Add("m_StickToGroundForce", &C::m_StickToGroundForce);
  f.Add("m_GravityMultiplier", &C::m_GravityMultiplier);
  f.Add("m_MouseLook", &C::m_MouseLook);
  f.Add("m_UseFovKick", &C::m_UseFovKick);
  f.Add("m_FovKick", &C::m_FovKick);
  f.Add("m_UseHeadBob", &C::m_UseHeadBob);
  f.Add("m_HeadBob", &C::m_HeadBob);
  f.Add("m_JumpBob", &C::m_JumpBob);
  f.Add("m_StepInterval", &C::m_StepInterval);
  f.Add("m_FootstepSounds", &C::m_FootstepSounds);
  f.Add("m_LandSound", &C::m_LandSound);
});

}  // namespace game
