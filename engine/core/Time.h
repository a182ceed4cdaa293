#pragma once

namespace engine {

// Frame timing, as scripts see it. During fixed updates deltaTime is the fixed step.
struct Time {
  float deltaTime = 0.0f;          // seconds of this frame (scaled, capped)
  float unscaledDeltaTime = 0.0f;  // seconds of this frame before scaling
  float fixedDeltaTime = 0.02f;    // the fixed physics step
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this (caps catch-up steps)
  float timeScale = 1.0f;
  float time = 0.0f;               // game time since the world started
  float fixedTime = 0.0f;          // game time of the last fixed step
  double realtimeSinceStartup = 0.0;  // real seconds, unaffected by the time scale
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
