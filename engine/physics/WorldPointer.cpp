/*
 * Delivers pointer presses to objects in the world. Press picks a target by ray, stores it with
 * its event under the pointer id, then tells the target's behaviours; Release takes that entry out
 * and notifies the same object without casting again.
 */
#include "engine/physics/WorldPointer.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Returns a snapshot of references because a handler may disable or destroy other behaviours;
// callers check each entry again before calling it.
std::vector<Ref<Behaviour>> ActiveBehaviours(GameObject& o) {
  std::vector<Ref<Behaviour>> out;
  for (Behaviour* b : o.GetComponents<Behaviour>())
    if (b->isActiveAndEnabled()) out.emplace_back(b);
  return out;
}

// The collider's object when it has behaviours to tell, else its body's object.
GameObject* PressTarget(const RaycastHit& hit) {
  GameObject* own = hit.gameObject;
  if (!ActiveBehaviours(*own).empty() || !hit.rigidbody) return own;
  GameObject& bodyObject = hit.rigidbody->gameObject();
  // With no active behaviours on either object, the collider's own object is still the target, so
  // a hit never gives null.
  return ActiveBehaviours(bodyObject).empty() ? own : &bodyObject;
}

}  // namespace

GameObject* WorldPointer::Target(const Ray& ray, RaycastHit* hit) {
  RaycastHit found;
  if (!Physics::Raycast(world(), ray.origin, ray.direction, found, maxDistance, layerMask, QueryTriggers::Collide))
    return nullptr;
  if (hit) *hit = found;
  return PressTarget(found);
}

GameObject* WorldPointer::Press(int pointerId, const Ray& ray, Vec2 screenPosition) {
  // A repeated press drops the earlier hold, even when the new ray misses, and sends no
  // OnPointerUp for it.
  pressed_.erase(pointerId);
  RaycastHit hit;
  GameObject* target = Target(ray, &hit);
  if (!target) return nullptr;
  PointerEvent e;
  e.pointerId = pointerId;
  e.position = screenPosition;
  e.pressPosition = screenPosition;
  e.worldPoint = hit.point;
  pressed_[pointerId] = Held{Ref<GameObject>(target), e};
  for (auto& b : ActiveBehaviours(*target))
    if (Behaviour* live = b.Get(); live && live->isActiveAndEnabled()) live->OnPointerDown(e);
  return target;
}

GameObject* WorldPointer::Release(int pointerId, Vec2 screenPosition) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return nullptr;
  // Copied and erased before the handlers run, so one that presses again with this id keeps its
  // new entry.
  Held held = it->second;
  pressed_.erase(it);
  GameObject* target = held.target.Get();
  if (!target) return nullptr;
  // The press position and world point stay those of the press; only the current position changes.
  PointerEvent e = held.event;
  e.position = screenPosition;
  for (auto& b : ActiveBehaviours(*target))
    if (Behaviour* live = b.Get(); live && live->isActiveAndEnabled()) live->OnPointerUp(e);
  return target;
}

GameObject* WorldPointer::pressedObject(int pointerId) const {
  auto it = pressed_.find(pointerId);
  return it == pressed_.end() ? nullptr : it->second.target.Get();
}

}  // namespace engine
