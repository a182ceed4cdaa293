/*
 * Registers the fields of the scene's render settings for reflection and finds the component in
 * force. The player's brightness factor is kept apart from them, as one value for the whole
 * process, with a registered reset that puts it back to 1.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

namespace {
float& PlayerBrightness() {
  static float factor = 1.0f;
  return factor;
}
[[maybe_unused]] const bool kReset =
    ProcessState::RegisterReset("engine::RenderSettings", [] { PlayerBrightness() = 1.0f; });
}  // namespace

float RenderSettings::playerBrightness() { return PlayerBrightness(); }

void RenderSettings::SetPlayerBrightness(float factor) {
  // NaN or infinity leaves the old factor in place, since clamp would let NaN through; 5 becomes
  // 4.
  if (std::isfinite(factor)) PlayerBrightness() = std::clamp(factor, 0.0f, 4.0f);
}

ENGINE_REGISTER_COMPONENT(RenderSettings, [](Fields<RenderSettings>& f) {
  f.Add("ambientColor", &RenderSettings::ambientColor);
  f.Add("fogColor", &RenderSettings::fogColor);
  f.Add("fogDensity", &RenderSettings::fogDensity);
  f.Add("gamma", &RenderSettings::gamma);
  f.Add("brightness", &RenderSettings::brightness);
  f.Add("exposure", &RenderSettings::exposure);
});

const RenderSettings* RenderSettings::Find(const World& world) {
  // The first active and enabled one found wins; null means there is none.
  for (RenderSettings* s : world.FindComponents<RenderSettings>())
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace engine
