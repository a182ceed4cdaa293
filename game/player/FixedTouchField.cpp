#include "game/player/FixedTouchField.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"

namespace game {

void FixedTouchField::Start() {
  // Invisible, but still catching touches.
  if (auto* picture = GetComponent<engine::Graphic>()) picture->SetAlpha(0.0f);
}

void FixedTouchField::OnPointerDown(const engine::PointerEvent& e) {
  Pressed = true;
  PointerId = e.pointerId;
  PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(const engine::PointerEvent&) {
  Pressed = false;
  TouchDist = {};  // turning stops at once, whichever script reads it first this frame
}

void FixedTouchField::Update() {
  if (!Pressed) {
    TouchDist = {};
    return;
  }
  const engine::Vec2 position = PointerPosition();
  TouchDist = position - PointerOld;
  PointerOld = position;
}

// Where the finger that pressed the area is now (found by its id, so other
// fingers lifting or landing never swap it for another), else the mouse (the
// desktop's look pointer while the cursor is locked).
engine::Vec2 FixedTouchField::PointerPosition() const {
  const auto& input = world().GetSystem<engine::InputSystem>();
  engine::Vec2 position;
  if (PointerId >= 0 && input.PointerPosition(PointerId, position)) return position;
  return input.mousePosition();
}

ENGINE_REGISTER_COMPONENT(FixedTouchField, [](engine::Fields<FixedTouchField>& f) {
  f.Add("TouchDist", &FixedTouchField::TouchDist);
  f.Add("PointerOld", &FixedTouchField::PointerOld);
  f.Add("PointerId", &FixedTouchField::PointerId);
  f.Add("Pressed", &FixedTouchField::Pressed);
});

}  // namespace game
