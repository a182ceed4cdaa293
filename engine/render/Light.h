#pragma once
// A light (`lightType`): "point" (all around, up to `range`), "spot" (a cone of `spotAngle`
// degrees along the object's forward, up to `range`) or "directional" (parallel
// rays along the object's forward, everywhere). Switching it off darkens the scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Point, Spot, Directional };

class Light : public Component {
 public:
  std::string lightType = "point";  // "point", "spot" or "directional"
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;  // full cone, degrees

  // The kind named by `lightType` (case-insensitive; anything unknown is a point light).
  LightType kind() const;
  void SetKind(LightType kind);

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;
};

}  // namespace engine
