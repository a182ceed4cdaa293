/*
 * Decides whether an object is left out of the navigation bake by climbing from its transform to
 * the root; a disabled marker does not end the climb.
 */
#include "engine/nav/NavMeshIgnore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

bool NavMeshIgnore::AppliesTo(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* ignore = t->gameObject().GetComponent<NavMeshIgnore>();
    if (ignore && ignore->enabled()) return true;
  }
  return false;
}

ENGINE_REGISTER_COMPONENT(NavMeshIgnore, [](Fields<NavMeshIgnore>&) {});

}  // namespace engine
