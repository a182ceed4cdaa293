#pragma once
// Presses on the world: a press casts its ray (default cast mask, trigger
// colliders included, so tappable volumes answer) and the first collider hit
// receives OnPointerDown on the behaviours of its object, or, when that object
// has none, on those of its rigidbody's object. The release of the same
// pointer goes to that same object wherever it is lifted. Presses reach the
// world whether or not the pointer is over an interface widget.
//
// The input system computes the ray (Camera::ScreenPointToRay) and calls
// Press / Release; the test harness's taps come through here as well.

#include <map>

#include "engine/core/Events.h"
#include "engine/core/Geometry.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class GameObject;

class WorldPointer : public System {
 public:
  explicit WorldPointer(World& world) : System(world) {}

  static WorldPointer& Of(World& world) { return world.GetSystem<WorldPointer>(); }

  float maxDistance = kInfiniteDistance;
  unsigned layerMask = Layers::kDefaultCastMask;

  // The object a press along `ray` would reach, or null when the ray hits
  // nothing; `hit` (optional) receives where the ray met it.
  GameObject* Target(const Ray& ray, RaycastHit* hit = nullptr);
  // The object that received the press, or null when the ray hit nothing.
  GameObject* Press(int pointerId, const Ray& ray, Vec2 screenPosition = {});
  // The object that received the release (the pressed one), or null.
  GameObject* Release(int pointerId, Vec2 screenPosition = {});
  // The object a pointer is holding down, or null.
  GameObject* pressedObject(int pointerId) const;

  void SceneUnloading() override { pressed_.clear(); }

 private:
  struct Held {
    Ref<GameObject> target;
    PointerEvent event;
  };
  std::map<int, Held> pressed_;
};

}  // namespace engine
