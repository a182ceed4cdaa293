/*
 * Derives the light's colour from the clock alone, so all lights with this component pulse in
 * step.
 */
#include "game/player/LightChange.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace game {

engine::Color LightChange::ColorAt(float seconds) {
  // Ping-pong between 0 and 4 (8 s a period), then clamped to [0, 1].
  const float folded = std::fmod(std::fabs(seconds), 8.0f);
  const float pingPong = folded <= 4.0f ? folded : 8.0f - folded;
  // The clamp makes the long black stretch: at 0.5 s and 7.5 s p is 0.5 and the grey 0.25, while
  // from 1 s to 7 s p is 1 and the grey 0.
  const float p = engine::Clamp01(pingPong);
  const float grey = 0.5f - 0.5f * p;
  return {grey, grey, grey, 1.0f};
}

void LightChange::Start() { light_ = GetComponent<engine::Light>(); }

void LightChange::Update() {
  lerpedColor = ColorAt(time().time);
  if (auto* light = light_.Get()) light->color = lerpedColor;
}

ENGINE_REGISTER_COMPONENT(LightChange, [](engine::Fields<LightChange>& f) {
  f.Add("lerpedColor", &LightChange::lerpedColor);
});

}  // namespace game
