#pragma once
// The frame's lights as the scene shader reads them: every directional light,
// then the point and spot lights whose range touches the view, nearest reach
// first, up to kMaxLights. Each object learns which of them reach it (one bit
// a light), so its draw only runs those. Internal to engine/render, no GL.

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/render/Light.h"

namespace engine {

class Frustum;
class RenderSystem;

struct LightPack {
  static constexpr int kMaxLights = 16;
  int count = 0;
  float pos[kMaxLights][4];
  float color[kMaxLights][4];
  float dir[kMaxLights][4];
  float spot[kMaxLights];
  float reach[kMaxLights][4];  // centre and radius of what it lights (radius < 0: everywhere)
  LightType kind[kMaxLights];
  const Light* source[kMaxLights];
  // Filled by ShadowMaps for the lights it gives a map this frame (None for the rest).
  ShadowMode shadow[kMaxLights];
  float shadowMatrix[kMaxLights][16];
  float shadowTile[kMaxLights][4];
  float shadowDepth[kMaxLights][4];
  float shadowBias[kMaxLights][4];
};

void PackLights(RenderSystem& system, const Frustum& frustum, Vec3 cameraPos, LightPack& pack);

// Which of the pack's lights reach a box, one bit each: every directional
// light, and the point and spot lights whose range (and a spot's cone) touches it.
uint32_t LightsReaching(const LightPack& pack, const Bounds& b);

void CopyColor(float* out, Color c, float alpha);
// A colour as authored (sRGB) in linear terms, for light to add up.
Color SrgbToLinear(Color c);

}  // namespace engine
