/*
 * Computes the stick vector from a pointer position and keeps the joystick enrolled with the
 * EventSystem while it is active.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Joystick, [](Fields<Joystick>& f) {
  f.Add("handleRange", &Joystick::handleRange);
  f.Add("deadZone", &Joystick::deadZone);
  f.Add("useStandIn", &Joystick::useStandIn);
  f.Add("handle", &Joystick::handle);
});

Vec2 Joystick::InputFor(Vec2 pointer, const Rect& screenRect, float deadZone) {
  Vec2 radius = screenRect.size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return {};
  Vec2 d = pointer - screenRect.center();
  Vec2 v{d.x / radius.x, d.y / radius.y};
  float len = v.Length();
  if (len < deadZone) return {};
  // Past the rim only direction counts: offset (30, 40) with radii of 10 gives (3, 4), length 5,
  // hence (0.6, 0.8).
  if (len > 1.0f) v = v / len;
  return v;
}

void Joystick::OnBecameActive() { EventSystem::Get(world()).Add(this); }
void Joystick::OnBecameInactive() {
  // Forgets the pointer, so the joystick is not still held when reactivated.
  pointerId_ = -1;
  input_ = {};
  if (auto* es = world().FindSystem<EventSystem>()) es->Remove(this);
}

}  // namespace engine
