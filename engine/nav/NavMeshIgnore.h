#pragma once
// Marks an object (and its children) as left out of the navigation bake:
// doors, moving platforms and anything else that is not part of the static
// floor and walls. Colliders and meshes on such an object still work; they just
// neither carve nor carry the navigation mesh.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class NavMeshIgnore : public Component {
 public:
  // True when `object` or one of its ancestors carries an enabled NavMeshIgnore.
  static bool AppliesTo(const GameObject& object);
};

}  // namespace engine
