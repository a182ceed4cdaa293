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
  Color ambient, fog;  // linear
  float fogDensity = 0, invGamma = 1;
  float exposure = 1;       // scales the lit colour before the tone curve
  float unlitScale = 1;     // scales emission, fog and 3D text (the brightness, in linear terms)
  bool gamma = false;  // the output curve is not linear
};

FrameValues MakeFrameValues(long frame, const Mat4& viewProj, Vec3 cameraPos, const RenderSettings* settings);

}  // namespace engine
