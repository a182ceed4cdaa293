/*
 * Turns times and frequencies into sample work: it computes biquad coefficients, shapes envelopes,
 * and creates, mixes, scales, fades, loops and reverberates clips. The clip helpers convert
 * seconds using the clip's own sampleRate and, apart from Blank, edit samples in place. MakeLoop
 * shortens the clip by its crossfade, while AddRoom keeps the length, so the caller must leave
 * silence at the end for the echoes to ring into.
 */
#include "engine/audio/synth/Dsp.h"

#include <algorithm>

namespace engine::synth {

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  // Dividing by a0 here saves Process a division per sample. The delay state z1_ and z2_ is left
  // alone, so a caller can retune a running filter without restarting it.
  b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

namespace {
// Keeps centre frequencies below Nyquist so a sweep can never blow up the filter.
float SafeFreq(float freq, float rate) { return std::clamp(freq, 10.0f, rate * 0.45f); }
}  // namespace

void Biquad::Lowpass(float freq, float q, float rate) {
  float w = kTwoPi * SafeFreq(freq, rate) / rate, c = std::cos(w), a = std::sin(w) / (2 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::Highpass(float freq, float q, float rate) {
  float w = kTwoPi * SafeFreq(freq, rate) / rate, c = std::cos(w), a = std::sin(w) / (2 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::Bandpass(float freq, float q, float rate) {
  float w = kTwoPi * SafeFreq(freq, rate) / rate, c = std::cos(w), a = std::sin(w) / (2 * q);
  Set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

float Window(float t, float start, float length, float edge) {
  float u = t - start;
  if (u < 0 || u > length) return 0.0f;
  if (edge <= 0) return 1.0f;
  // Ramps longer than half the length are cut so they meet in the middle: length 0.1 with edge
  // 0.08 uses 0.05 for each.
  float e = std::min(edge, length * 0.5f);
  if (u < e) return 0.5f - 0.5f * std::cos(kPi * u / e);
  if (u > length - e) return 0.5f - 0.5f * std::cos(kPi * (length - u) / e);
  return 1.0f;
}

AudioClip Blank(float seconds, int rate) {
  AudioClip c;
  c.sampleRate = rate;
  c.samples.assign(Samples(seconds, rate), 0.0f);
  return c;
}

void MixInto(AudioClip& dst, const AudioClip& src, float atSeconds, float gain) {
  if (src.samples.empty()) return;
  double step = static_cast<double>(src.sampleRate) / dst.sampleRate;
  long start = static_cast<long>(atSeconds * dst.sampleRate);
  // A negative start skips into the source: at -0.5 s and 44100 Hz, i = 0 already reads half a
  // second in.
  for (long i = std::max(0L, start); i < static_cast<long>(dst.samples.size()); ++i) {
    double pos = (i - start) * step;
    size_t k = static_cast<size_t>(pos);
    if (k + 1 >= src.samples.size()) break;
    float f = static_cast<float>(pos - k);
    dst.samples[i] += gain * (src.samples[k] + (src.samples[k + 1] - src.samples[k]) * f);
  }
}

void Normalize(AudioClip& clip, float peak) {
  float m = 0;
  for (float s : clip.samples) m = std::max(m, std::fabs(s));
  if (m < 1e-9f) return;
  float g = peak / m;
  for (float& s : clip.samples) s *= g;
}

void FadeEdges(AudioClip& clip, float inSeconds, float outSeconds) {
  size_t n = clip.samples.size();
  size_t a = std::min(n, Samples(inSeconds, clip.sampleRate));
  size_t b = std::min(n, Samples(outSeconds, clip.sampleRate));
  for (size_t i = 0; i < a; ++i) clip.samples[i] *= static_cast<float>(i) / a;
  for (size_t i = 0; i < b; ++i) clip.samples[n - 1 - i] *= static_cast<float>(i) / b;
}

void MakeLoop(AudioClip& clip, float crossfade) {
  size_t n = clip.samples.size();
  // At most half the clip, so the head and the tail being blended cannot overlap.
  size_t x = std::min(n / 2, Samples(crossfade, clip.sampleRate));
  if (x == 0) return;
  size_t tail = n - x;
  // The new first sample is almost wholly the old one at `tail`, which used to follow the new last
  // sample, so the wrap is continuous.
  for (size_t i = 0; i < x; ++i) {
    // Equal-power blend of the tail (fading out) into the head (fading in).
    float t = (static_cast<float>(i) + 0.5f) / x;
    float in = std::sin(t * kPi * 0.5f), out = std::cos(t * kPi * 0.5f);
    clip.samples[i] = clip.samples[i] * in + clip.samples[tail + i] * out;
  }
  clip.samples.resize(tail);
}

namespace {
struct Comb {
  std::vector<float> buf;
  size_t i = 0;
  float feedback = 0.7f, damp = 0.3f, low = 0;
  float Process(float x) {
    float y = buf[i];
    // Low-passing the fed-back signal makes highs die sooner than lows; feedback must stay below 1
    // or the echoes do not die away.
    low = y * (1 - damp) + low * damp;
    buf[i] = x + low * feedback;
    i = (i + 1) % buf.size();
    return y;
  }
};
struct AllPass {
  std::vector<float> buf;
  size_t i = 0;
  float Process(float x) {
    float b = buf[i];
    float y = -x + b;
    buf[i] = x + b * 0.5f;
    i = (i + 1) % buf.size();
    return y;
  }
};
}  // namespace

void AddRoom(AudioClip& clip, float size, float decay, float wet) {
  const float rate = static_cast<float>(clip.sampleRate);
  const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
  const float apMs[2] = {5.0f, 1.7f};
  Comb combs[4];
  AllPass aps[2];
  for (int k = 0; k < 4; ++k) {
    // `size` stretches the comb delays but not the all-passes: 29.7 ms at 1.2 becomes 35.64 ms, or
    // 1572 samples at 44100 Hz. The minimum of 1 keeps the modulo in Process from dividing by
    // zero.
    combs[k].buf.assign(std::max<size_t>(1, Samples(combMs[k] * size / 1000.0f, clip.sampleRate)), 0.0f);
    combs[k].feedback = decay;
  }
  for (int k = 0; k < 2; ++k) aps[k].buf.assign(std::max<size_t>(1, Samples(apMs[k] / 1000.0f, clip.sampleRate)), 0.0f);
  (void)rate;
  for (float& s : clip.samples) {
    float r = 0;
    for (auto& c : combs) r += c.Process(s * 0.25f);
    for (auto& a : aps) r = a.Process(r);
    s = s * (1 - wet * 0.5f) + r * wet;
  }
}

}  // namespace engine::synth
