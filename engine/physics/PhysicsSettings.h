#pragma once
// Per-scene physics settings, read when the scene has loaded (and whenever the
// component is switched on): gravity, and pairs of layers that do not collide,
// each written "LayerA|LayerB" with layer names. Code that changes the fields
// of a live component calls Apply(). A scene without one gets the defaults.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsSettings : public Component {
 public:
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  std::vector<std::string> ignoredLayerPairs;

  // Applies these settings to the world's physics.
  void Apply();

 protected:
  void OnBecameActive() override { Apply(); }
};

}  // namespace engine
