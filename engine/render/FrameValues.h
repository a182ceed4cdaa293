#pragma once
// The values every pass of one frame shares: the camera, and the scene's
// ambient light, fog and output curve (from its RenderSettings). Internal to
// engine/render, no GL.

#include "engine/core/Math.h"

namespace engine {

class RenderSettings;

struct FrameValues {
  long frame = 0;
  Mat4 viewProj;
  Vec3 cameraPos;
  Color ambient, fog;
  float fogDensity = 0, invGamma = 1, brightness = 1;
  bool gamma = false;  // the output curve is not linear
};

FrameValues MakeFrameValues(long frame, const Mat4& viewProj, Vec3 cameraPos, const RenderSettings* settings);

}  // namespace engine
