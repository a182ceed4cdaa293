#include "engine/render/FrameValues.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LightPacking.h"
#include "engine/render/RenderSettings.h"

namespace engine {

FrameValues MakeFrameValues(long frame, const Mat4& viewProj, Vec3 cameraPos, const RenderSettings* s) {
  RenderSettings defaults;
  const RenderSettings& rs = s ? *s : defaults;
  FrameValues fv;
  fv.frame = frame;
  fv.viewProj = viewProj;
  fv.cameraPos = cameraPos;
  fv.ambient = SrgbToLinear(rs.ambientColor);
  fv.fog = SrgbToLinear(rs.fogColor);
  fv.fogDensity = std::max(rs.fogDensity, 0.0f);
  fv.invGamma = 1.0f / std::max(rs.gamma, 0.05f);
  // Brightness scales what is seen by that factor; in linear terms that is its 2.2nd power.
  float brightness = std::max(rs.brightness, 0.0f) * RenderSettings::playerBrightness();
  fv.unlitScale = std::pow(brightness, 2.2f);
  fv.exposure = std::max(rs.exposure, 0.0f) * fv.unlitScale;
  fv.gamma = std::fabs(fv.invGamma - 1.0f) > 1e-4f;
  return fv;
}

}  // namespace engine
