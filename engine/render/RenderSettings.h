#pragma once
// Scene-wide look: ambient light, exponential fog, the exposure of the lit
// picture and the final gamma and brightness. Put one on any object of a scene; the first active one counts,
// and a scene without one uses these defaults.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

class RenderSettings : public Component {
 public:
  Color ambientColor{0.25f, 0.25f, 0.28f, 1.0f};
  Color fogColor{0.5f, 0.5f, 0.55f, 1.0f};
  float fogDensity = 0.0f;  // 0: no fog; visibility falls as exp(-density * distance)
  float gamma = 1.0f;       // an extra output curve: shown = shown ^ (1 / gamma)
  float brightness = 1.0f;  // everything shown (lit, emission, fog) times this; the player's setting multiplies it
  float exposure = 1.0f;    // the lit picture's light before the tone curve (emission and fog keep their look)

  // The scene's settings (the first active and enabled one), or null.
  static const RenderSettings* Find(const World& world);

  // The player's brightness setting, multiplying every scene's (process-wide,
  // 1 at start and after ProcessState::ResetAll).
  static float playerBrightness();
  static void SetPlayerBrightness(float factor);
};

}  // namespace engine
