/*
 * Runs a timed triangular offset that the body controller subtracts from the camera height.
 */
#include "game/player/LandingDip.h"

#include <algorithm>

namespace game {

void LandingDip::DoBobCycle() {
  running_ = true;
  elapsed_ = 0.0f;
}

void LandingDip::Update(float deltaTime) {
  if (!running_) return;
  elapsed_ += deltaTime;
  const float d = std::max(BobDuration, 1e-4f);
  if (elapsed_ < d) {
    // With 0.2 s and 0.1 m the offset is 0.05 at 0.1 s, 0.1 at 0.2 s and 0.05 again at 0.3 s.
    offset_ = BobAmount * (elapsed_ / d);
  } else if (elapsed_ < 2.0f * d) {
    offset_ = BobAmount * (1.0f - (elapsed_ - d) / d);
  } else {
    offset_ = 0.0f;
    running_ = false;
  }
}

void LandingDip::Reflect(engine::Fields<LandingDip>& f) {
  f.Add("BobDuration", &LandingDip::BobDuration);
  f.Add("BobAmount", &LandingDip::BobAmount);
}

}  // namespace game
