#pragma once
// A light (`lightType`): "point" (all around, up to `range`), "spot" (a cone of `spotAngle`
// degrees along the object's forward, up to `range`) or "directional" (parallel
// rays along the object's forward, everywhere). Switching it off darkens the scene.
// `shadows` ("none", "hard" or "soft") marks a light whose light is blocked by
// the mesh renderers between it and a surface (see ShadowMaps).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Point, Spot, Directional };
enum class ShadowMode { None, Hard, Soft };

class Light : public Component {
 public:
  std::string lightType = "point";  // "point", "spot" or "directional"
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;  // full cone, degrees
  std::string shadows = "none";  // "none", "hard" (sharp edges) or "soft" (filtered edges)

  // The kind named by `lightType` (case-insensitive; anything unknown is a point light).
  LightType kind() const;
  void SetKind(LightType kind);
  // The mode named by `shadows` (case-insensitive; anything unknown is none).
  ShadowMode shadowMode() const;
  void SetShadowMode(ShadowMode mode);

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;
};

}  // namespace engine
