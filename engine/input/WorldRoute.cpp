// Presses and releases on the world: a ray from the active camera through the
// pointer, handed to the physics world pointer.
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"

namespace engine {

void InputSystem::RouteToWorld(const PointerAction& action) {
  WorldPointer& pointer = WorldPointer::Of(world());
  if (action.kind == PointerAction::Kind::Release) {
    pointer.Release(action.pointerId, action.position);
    return;
  }
  Camera* camera = Camera::Active(world());
  if (!camera) return;  // nothing shows the world, so nothing in it can be touched
  pointer.Press(action.pointerId, camera->ScreenPointToRay(action.position, screenSize()), action.position);
}

}  // namespace engine
