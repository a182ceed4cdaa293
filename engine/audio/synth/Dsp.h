#pragma once
// Small building blocks for the generated sounds: a seeded noise source,
// envelopes, filters (RBJ biquads, one-pole), oscillators and buffer helpers.
// Everything is deterministic: the same calls give the same samples.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;

// xorshift64* noise; one per sound, seeded with a constant.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ULL) {}
  uint32_t NextU32() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1DULL) >> 32);
  }
  float Uniform() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }                                     // [-1, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t state_;
};

// Second-order filter (Robert Bristow-Johnson's cookbook forms).
class Biquad {
 public:
  void Lowpass(float freq, float q, float rate);
  void Highpass(float freq, float q, float rate);
  // Band-pass with 0 dB gain at the centre.
  void Bandpass(float freq, float q, float rate);
  float Process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0; }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

// First-order low-pass; `coefficient` from OnePole::For(cutoff, rate).
class OnePole {
 public:
  static float For(float cutoff, float rate) { return 1.0f - std::exp(-kTwoPi * cutoff / rate); }
  void SetCutoff(float cutoff, float rate) { a_ = For(cutoff, rate); }
  float Process(float x) { y_ += a_ * (x - y_); return y_; }
  float value() const { return y_; }

 private:
  float a_ = 1, y_ = 0;
};

// Sine oscillator with a running phase (frequency may change every sample).
class Osc {
 public:
  float Sine(float freq, float rate) { float v = std::sin(phase_ * kTwoPi); Advance(freq, rate); return v; }
  // Naive sawtooth / square; fine for the low, filtered tones they are used for.
  float Saw(float freq, float rate) { float v = 2.0f * phase_ - 1.0f; Advance(freq, rate); return v; }
  float Square(float freq, float rate) { float v = phase_ < 0.5f ? 1.0f : -1.0f; Advance(freq, rate); return v; }
  float phase() const { return phase_; }
  void SetPhase(float p) { phase_ = p - std::floor(p); }
  void Advance(float freq, float rate) { phase_ += freq / rate; phase_ -= std::floor(phase_); }

 private:
  float phase_ = 0;
};

// Envelopes over time in seconds.
inline float ExpDecay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
// Attack ramp then exponential decay.
inline float AttackDecay(float t, float attack, float tau) {
  if (t < 0) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}
// 0 outside [start, start + length], smooth (raised-cosine) edges of `edge` seconds inside.
float Window(float t, float start, float length, float edge);
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float x) { return x < 0 ? 0.0f : (x > 1 ? 1.0f : x); }
// Note number (69 = A4) to hertz.
inline float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A clip of `seconds` of silence at `rate`.
AudioClip Blank(float seconds, int rate);
inline size_t Samples(float seconds, int rate) { return static_cast<size_t>(seconds * static_cast<float>(rate) + 0.5f); }
// Adds `src` into `dst` starting at `atSeconds`, scaled by `gain` (src resampled if rates differ).
void MixInto(AudioClip& dst, const AudioClip& src, float atSeconds, float gain = 1.0f);
// Scales so the peak is `peak` (silent clips stay silent).
void Normalize(AudioClip& clip, float peak);
// Short fades at both ends so a clip never starts or stops with a click.
void FadeEdges(AudioClip& clip, float inSeconds, float outSeconds);
// Makes a seamless loop: the last `crossfade` seconds are blended into the start
// and removed from the end.
void MakeLoop(AudioClip& clip, float crossfade);
// Soft saturation for grit and to tame peaks.
inline float Saturate(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

// A simple feedback-delay room (four combs into two all-passes), mixed `wet`.
void AddRoom(AudioClip& clip, float size, float decay, float wet);
// Runs the whole clip through a filter.
template <class F>
void Filter(AudioClip& clip, F& filter) {
  for (float& s : clip.samples) s = filter.Process(s);
}

}  // namespace engine::synth
