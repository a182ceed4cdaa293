#pragma once
// A box that closes the navigation mesh under it while its object is active and
// the component enabled (a locked door, a barricade). Disabling, deactivating
// or destroying it opens the area again. Agents whose way is closed walk to the
// nearest point they can still reach and stop there.
//
// The box is given in the object's local space and follows the object: moving
// or turning it about the vertical axis moves the closed area.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshObstacle : public Component {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

  // True while the box is part of the navigation mesh (after the next
  // navigation update once enabled).
  bool isCarving() const { return handle_ != 0; }

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;

 private:
  friend class NavigationSystem;
  uint32_t handle_ = 0;    // tile-cache obstacle, 0 when none
  bool registered_ = false;
  Vec3 placedCenter_{};    // world box last written to the mesh
  Vec3 placedHalf_{};
  float placedYaw_ = 0;
};

}  // namespace engine
