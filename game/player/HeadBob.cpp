/*
 * Turns distance travelled into two repeating phases, one for sway and one for dip, and returns
 * the rest position displaced by both.
 */
#include "game/player/HeadBob.h"

#include <cmath>

namespace game {

void HeadBob::Setup(engine::Vec3 originalCameraPosition, float bobBaseInterval) {
  original_ = originalCameraPosition;
  // DoHeadBob divides by the interval, so a zero or negative one is replaced by 1.
  BobBaseInterval = bobBaseInterval > 1e-4f ? bobBaseInterval : 1.0f;
  cycleX_ = 0.0f;
  cycleY_ = 0.0f;
}

engine::Vec3 HeadBob::DoHeadBob(float speed, float deltaTime) {
  const float advance = speed * deltaTime / BobBaseInterval;
  // Keeping only the fraction stops the phase growing and losing precision.
  cycleX_ = std::fmod(cycleX_ + advance, 1.0f);
  cycleY_ = std::fmod(cycleY_ + advance * VerticaltoHorizontalRatio, 1.0f);
  const float sway = std::sin(2.0f * engine::kPi * cycleX_);
  // The dip: down at every footfall, back up in between.
  const float dip = -0.5f * (1.0f - std::cos(2.0f * engine::kPi * cycleY_));
  return {original_.x + sway * HorizontalBobRange, original_.y + dip * VerticalBobRange, original_.z};
}

void HeadBob::Reflect(engine::Fields<HeadBob>& f) {
  f.Add("HorizontalBobRange", &HeadBob::HorizontalBobRange);
  f.Add("VerticalBobRange", &HeadBob::VerticalBobRange);
  f.Add("VerticaltoHorizontalRatio", &HeadBob::VerticaltoHorizontalRatio);
}

}  // namespace game
