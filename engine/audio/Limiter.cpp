#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, int rate)
    : ceiling_(ceiling), release_(1.0f - std::exp(-1.0f / (kRelease * static_cast<float>(rate)))) {
  Reset();
}

void Limiter::Reset() {
  delay_.fill(0.0f);
  needed_.fill(1.0f);
  smoothed_.fill(1.0f);
  held_ = 1;
  at_ = 0;
  loud_ = 0;
  sum_ = kLookahead;
}

void Limiter::Process(float* stereo, int frames) {
  for (int i = 0; i < frames; ++i) {
    float* frame = stereo + 2 * static_cast<size_t>(i);
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // The least gain any frame in the delay needs.
    loud_ -= needed_[at_] < 1.0f;
    needed_[at_] = need;
    loud_ += need < 1.0f;
    float least = 1.0f;
    if (loud_ > 0)
      for (float n : needed_) least = std::min(least, n);
    held_ = least < held_ ? least : held_ + (least - held_) * release_;
    // Averaged over the delay's length: down to `least` by the time the loud frame comes out.
    sum_ += static_cast<double>(held_) - smoothed_[at_];
    smoothed_[at_] = held_;
    const float gain = std::min(1.0f, static_cast<float>(sum_ / kLookahead));
    // In goes this frame, out comes the one kLookahead - 1 frames older.
    delay_[2 * at_] = frame[0];
    delay_[2 * at_ + 1] = frame[1];
    at_ = at_ + 1 == kLookahead ? 0 : at_ + 1;
    frame[0] = delay_[2 * at_] * gain;
    frame[1] = delay_[2 * at_ + 1] * gain;
  }
}

}  // namespace engine
