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

// The lights one draw runs, in the scene shader's order: directional, point,
// spot; inside each kind the soft-shadowed, then the hard-shadowed, then the
// rest. counts[kind][shadow] with shadow 0 soft, 1 hard, 2 none.
struct DrawLights {
  int count = 0;
  int index[LightPack::kMaxLights];
  int counts[3][3] = {};
};
void OrderForDraw(const LightPack& pack, uint32_t mask, DrawLights& out);

// An object's share of the frame's lights. Every light a pixel shades costs a
// software rasteriser as much as the rest of the pixel, so an object up to
// furniture size runs at most kMaxLightsPerObject of those that reach it: the ones that give it the
// most light. The others become one glow from their mean direction, with
// no falloff across the object. A light it runs fades into that glow as the
// strongest one left out comes close, so a light changing hands as things
// move does not pop.
constexpr int kMaxLightsPerObject = 4;
constexpr float kLargeObjectExtent = 1.0f;  // half-size beyond which an object runs all that reach it
struct ObjectLights {
  uint32_t mask = 0;                          // the lights it runs (bit i: pack light i)
  float scale[kMaxLightsPerObject] = {};      // of each of them, in OrderForDraw's order (1 after these)
  float glow[3] = {};           // linear colour of the lights it does not run
  float glowDirection[4] = {};  // their mean direction towards them; w: how much reaches every side
};
// The camera's place puts the lights behind an object as it sees it last.
// `large`: `b` is a piece of something larger than furniture, which runs every light.
void ChooseObjectLights(const LightPack& pack, const Bounds& b, Vec3 cameraPos, uint32_t reaching,
                        ObjectLights& out, bool large = false);

// Which of the pack's lights reach a box, one bit each: every directional
// light, and the point and spot lights whose range (and a spot's cone) touches it.
uint32_t LightsReaching(const LightPack& pack, const Bounds& b);

// Of `mask`, the lights that can show on a box seen from `cameraPos`: those
// in front of a face the camera is in front of too. A lamp on the far side
// of a wall or floor from the camera lights nothing it sees.
uint32_t LightsOnFacesSeen(const LightPack& pack, const Bounds& box, Vec3 cameraPos, uint32_t mask);

void CopyColor(float* out, Color c, float alpha);
// A colour as authored (sRGB) in linear terms, for light to add up.
Color SrgbToLinear(Color c);

}  // namespace engine
