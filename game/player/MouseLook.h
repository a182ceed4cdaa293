#pragma once
// The look of the first-person body: the frame's drag (LookAxis, pixels)
// scaled by the look sensitivity turns the body about the vertical axis and
// tilts the camera, whose pitch stays within [MinimumX, MaximumX]. Owned by
// the body controller; its settings are stored with the player in content.

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {
class EventSystem;
class InputSystem;
class Transform;
}  // namespace engine

namespace game {

class MouseLook {
 public:
  bool clampVerticalRotation = true;
  float MinimumX = -90.0f;
  float MaximumX = 90.0f;
  bool smooth = false;
  float smoothTime = 5.0f;
  bool lockCursor = true;

  engine::Quat m_CharacterTargetRot{};
  engine::Quat m_CameraTargetRot{};
  bool m_cursorIsLocked = true;
  engine::Vec2 LookAxis{};
  // The interface's events: a click on a widget does not take the pointer.
  const engine::EventSystem* events = nullptr;

  // Takes the current local rotations of body and camera as the targets.
  void Init(const engine::Transform& character, const engine::Transform& camera);
  // One frame of look.
  void LookRotation(engine::Transform& character, engine::Transform& camera, float sensitivity, float deltaTime,
                    engine::InputSystem* input);
  // The desktop cursor lock: Escape frees it, a left click takes it again.
  void UpdateCursorLock(engine::InputSystem* input);

  // Keeps a rotation's turn about its x axis within the pitch limits.
  engine::Quat ClampRotationAroundXAxis(engine::Quat q) const;

  static void Reflect(engine::Fields<MouseLook>& f);

 private:
  float TargetPitch() const;
  float PitchTurn(float degrees) const;
  bool cursorApplied_ = false;  // the lock wish has been passed to the input once
  bool appliedLock_ = false;
};

}  // namespace game
