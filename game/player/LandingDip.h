#pragma once
// The short dip of the camera on landing: the offset grows to BobAmount over
// BobDuration and returns to 0 over the same time.

#include "engine/core/Reflection.h"

namespace game {

class LandingDip {
 public:
  float BobDuration = 0.2f;  // seconds down, and again up
  float BobAmount = 0.1f;    // metres

  // Starts (or restarts) a dip.
  void DoBobCycle();
  // Advances a running dip by the frame time.
  void Update(float deltaTime);
  // How far the camera is lowered now.
  float Offset() const { return offset_; }
  bool running() const { return running_; }

  static void Reflect(engine::Fields<LandingDip>& f);

 private:
  float elapsed_ = 0.0f;
  float offset_ = 0.0f;
  bool running_ = false;
};

}  // namespace game
