#pragma once
// The last stage of the mix: a peak limiter that looks a millisecond ahead, so
// no sample it lets through is above `ceiling` and the gain never jumps. The
// sound comes out kLookahead - 1 frames late. Quiet sound passes untouched.
//
// How: each frame needs at most ceiling / peak of gain; the least of that over
// the coming kLookahead frames, averaged over as many frames, reaches the
// needed gain exactly when the loud frame leaves the delay, gliding down to it
// and back up. After a peak the gain recovers over kRelease seconds.

#include <array>
#include <vector>

namespace engine {

class Limiter {
 public:
  static constexpr int kLookahead = 48;  // 1 ms at 48 kHz
  static constexpr float kRelease = 0.08f;

  explicit Limiter(float ceiling = 0.98f, int rate = 48000);
  // Limits `frames` interleaved stereo frames in place.
  void Process(float* stereo, int frames);
  void Reset();

 private:
  float ceiling_;
  float release_;  // per frame
  float held_ = 1;  // the released gain
  // The delay (stereo frames) and the needed gains of the frames in it, as rings.
  std::array<float, 2 * kLookahead> delay_{};
  std::array<float, kLookahead> needed_{};
  std::array<float, kLookahead> smoothed_{};
  int at_ = 0;
  int loud_ = 0;  // frames in the delay that need less than full gain
  double sum_ = kLookahead;  // of smoothed_
};

}  // namespace engine
