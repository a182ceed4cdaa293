/*
 * Supplies the steps a bad-ending camera script combines: a phase clock, a moving look-target, a
 * push and the death panel. TakeSceneObjects must come first, as it fills the positions and
 * references.
 */
#include "game/opponents/CameraDrive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/WorldActions.h"

namespace game {

void CameraDrive::TakeSceneObjects(const char* lookTargetName) {
  CamPos = transform().position();
  LookCamera1 = Find(lookTargetName);
  if (LookCamera1) LookPos = LookCamera1->transform().position();
  Drag = GetComponent<engine::AudioSource>();
}

void CameraDrive::AdvancePhase() {
  // Phases 0 to 12 count down; 13 means finished. A shorter TimerLook ends the counting earlier.
  if (StateLook > kPhases - 1 || StateLook >= static_cast<int>(TimerLook.size())) return;
  float& left = TimerLook[static_cast<size_t>(StateLook)];
  left -= deltaTime();
  if (left < 0.0f) StateLook += 1;
}

void CameraDrive::MoveLookTarget(engine::Vec3 rate) {
  // LookPos is the master copy and overwrites the object's position on each call.
  LookPos += rate * deltaTime();
  if (LookCamera1) LookCamera1->transform().SetPosition(LookPos);
}

void CameraDrive::LookAtTarget() {
  if (LookCamera1) transform().LookAt(LookCamera1->transform().position());
}

void CameraDrive::PushCamera(engine::Vec3 force) {
  auto* body = GetComponent<engine::Rigidbody>();
  // The added body is found again by later pushes.
  if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
  body->AddForce(force);
}

void CameraDrive::ShowDeathPanel() { CreateUnderCanvas(*this, "UI/PanelDeath", "mPanelDead"); }

}  // namespace game
