#include "game/player/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/state/PlayerSettings.h"

namespace game {

void MouseLook::Init(const engine::Transform& character, const engine::Transform& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
}

void MouseLook::LookRotation(engine::Transform& character, engine::Transform& camera, float sensitivity,
                             float deltaTime, engine::InputSystem* input) {
  const float yRot = LookAxis.x * sensitivity;
  const float xRot = LookAxis.y * sensitivity * (PlayerSettings::InvertLook() ? -1.0f : 1.0f);
  m_CharacterTargetRot = m_CharacterTargetRot * engine::Quat::Euler(0.0f, yRot, 0.0f);
  m_CameraTargetRot = m_CameraTargetRot * engine::Quat::Euler(PitchTurn(-xRot), 0.0f, 0.0f);
  if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
  if (smooth) {
    character.SetLocalRotation(engine::Slerp(character.localRotation(), m_CharacterTargetRot, smoothTime * deltaTime));
    camera.SetLocalRotation(engine::Slerp(camera.localRotation(), m_CameraTargetRot, smoothTime * deltaTime));
  } else {
    character.SetLocalRotation(m_CharacterTargetRot);
    camera.SetLocalRotation(m_CameraTargetRot);
  }
  UpdateCursorLock(input);
}

// The pitch of the camera target, degrees, read as the clamp reads it.
float MouseLook::TargetPitch() const {
  const engine::Quat q = m_CameraTargetRot;
  if (std::fabs(q.w) < 1e-6f) return q.x >= 0.0f ? 180.0f : -180.0f;
  return 2.0f * engine::kRad2Deg * std::atan(q.x / q.w);
}

// A very fast drag could turn the camera past straight up or down in one
// frame, where the clamp would read the pitch from the other side and flip
// the view over; the turn of a frame stops short of that.
float MouseLook::PitchTurn(float degrees) const {
  if (!clampVerticalRotation) return degrees;
  const float current = TargetPitch();
  return std::clamp(degrees, -179.0f - current, 179.0f - current);
}

engine::Quat MouseLook::ClampRotationAroundXAxis(engine::Quat q) const {
  if (std::fabs(q.w) < 1e-6f) return q;  // a half turn: no pitch to read
  q = {q.x / q.w, q.y / q.w, q.z / q.w, 1.0f};
  float angleX = 2.0f * engine::kRad2Deg * std::atan(q.x);
  angleX = std::clamp(angleX, MinimumX, MaximumX);
  q.x = std::tan(0.5f * engine::kDeg2Rad * angleX);
  return q.Normalized();
}

void MouseLook::UpdateCursorLock(engine::InputSystem* input) {
  if (!lockCursor || !input) return;
  if (input->GetKeyUp(engine::Key::Escape)) m_cursorIsLocked = false;
  // A click on the interface (a button, a panel) leaves the pointer free; a
  // click in the world (the look area covers it) takes it again, however it
  // was freed (Escape, Tab, an advert, a menu).
  const bool worldClick = input->GetMouseButtonUp(0) && !(events && events->IsPointerOverControl());
  if (worldClick) m_cursorIsLocked = true;
  // Otherwise only a change of the wish is passed on, so the engine's own lock
  // toggle keeps working.
  const bool relock = worldClick && !input->pointerLocked();
  if (!cursorApplied_ || appliedLock_ != m_cursorIsLocked || relock) {
    input->SetPointerLocked(m_cursorIsLocked);
    appliedLock_ = m_cursorIsLocked;
    cursorApplied_ = true;
  }
}

void MouseLook::Reflect(engine::Fields<MouseLook>& f) {
  f.Add("clampVerticalRotation", &MouseLook::clampVerticalRotation);
  f.Add("MinimumX", &MouseLook::MinimumX);
  f.Add("MaximumX", &MouseLook::MaximumX);
  f.Add("smooth", &MouseLook::smooth);
  f.Add("smoothTime", &MouseLook::smoothTime);
  f.Add("lockCursor", &MouseLook::lockCursor);
}

}  // namespace game
