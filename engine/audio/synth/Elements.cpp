/*
 * Synthesizes short sound events and adds them onto whatever a clip already holds, so elements can
 * be layered freely. SpanOf limits each event to the clip, and thumps, noise, modes and creaks are
 * rendered sample by sample inside that range. Knocks, strikes, crackle, debris, bells and plucks
 * are built from those simpler elements. The Noise passed in is shared state: each draw moves it
 * on, so reordering calls, or changing a clip's length so that an event is cut differently, alters
 * the random values of later ones.
 */
#include "engine/audio/synth/Elements.h"

#include <algorithm>

namespace engine::synth {

namespace {
// Sample range of an event that lasts about `seconds` from `at`.
struct Span {
  size_t begin, end;
};
// An event past the end gives an empty range. One with a negative `at` begins at sample 0 with its
// envelope at the start, but ends early: -0.1 with 0.3 seconds covers 0 to 0.2.
Span SpanOf(const AudioClip& c, float at, float seconds) {
  size_t b = std::min(c.samples.size(), Samples(std::max(0.0f, at), c.sampleRate));
  size_t e = std::min(c.samples.size(), Samples(std::max(0.0f, at + seconds), c.sampleRate));
  return {b, e};
}
}  // namespace

void AddThump(AudioClip& c, float at, float f0, float f1, float tau, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  // After seven time constants the decay is down to about 0.001, so stopping there leaves no
  // audible step.
  Span s = SpanOf(c, at, tau * 7);
  Osc osc;
  for (size_t i = s.begin; i < s.end; ++i) {
    float t = (i - s.begin) / rate;
    // Pitch falls twice as fast as loudness: from 90 to 45 Hz with tau 0.09, it is already near 62
    // Hz after 45 ms.
    float f = f1 + (f0 - f1) * std::exp(-t / (tau * 0.5f));
    c.samples[i] += gain * AttackDecay(t, 0.002f, tau) * osc.Sine(f, rate);
  }
}

void AddNoiseBurst(AudioClip& c, Noise& n, float at, float attack, float tau, float centre, float q, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  Span s = SpanOf(c, at, attack + tau * 7);
  Biquad bp;
  bp.Bandpass(centre, q, rate);
  for (size_t i = s.begin; i < s.end; ++i) {
    float t = (i - s.begin) / rate;
    c.samples[i] += gain * AttackDecay(t, attack, tau) * bp.Process(n.Bipolar());
  }
}

void AddLowNoise(AudioClip& c, Noise& n, float at, float length, float cutoff, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  Span s = SpanOf(c, at, length);
  Biquad lp;
  lp.Lowpass(cutoff, 0.7f, rate);
  for (size_t i = s.begin; i < s.end; ++i) {
    float t = (i - s.begin) / rate;
    c.samples[i] += gain * Window(t, 0, length, length * 0.3f) * lp.Process(n.Bipolar());
  }
}

void AddModes(AudioClip& c, float at, const std::vector<Partial>& partials, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  for (const Partial& p : partials) {
    // Partials this close to Nyquist are dropped rather than folded back as false tones; the limit
    // is 19845 Hz at a rate of 44100.
    if (p.freq >= rate * 0.45f) continue;
    Span s = SpanOf(c, at, p.tau * 6);  // -52 dB: inaudible under everything else
    // A decaying sine by recurrence: cheap and exact.
    float w = kTwoPi * p.freq / rate, k = 2 * std::cos(w), decay = std::exp(-1.0f / (p.tau * rate));
    // Seeds are sin(0) and sin(-w), so the first output is sin(w) and each step advances the angle
    // by w without calling sin again.
    float y1 = 0, y2 = -std::sin(w);
    float env = gain * p.gain;
    for (size_t i = s.begin; i < s.end; ++i) {
      float y = k * y1 - y2;
      y2 = y1;
      y1 = y;
      float a = std::min(1.0f, (i - s.begin) / (rate * 0.0005f));
      c.samples[i] += env * a * y;
      env *= decay;
    }
  }
}

void AddWoodKnock(AudioClip& c, Noise& n, float at, float pitch, float gain) {
  AddNoiseBurst(c, n, at, 0.0005f, 0.004f, pitch * 6, 1.0f, gain * 0.8f);
  // One shared factor moves the three lowest modes together, so the knock varies by up to 5%
  // without changing its character: 260 lands between 247 and 273 Hz.
  float j = 1 + 0.05f * n.Bipolar();
  AddModes(c, at, {{pitch * j, 0.045f, 1.0f}, {pitch * 2.3f * j, 0.025f, 0.6f},
                   {pitch * 4.1f * j, 0.012f, 0.4f}, {pitch * 6.7f, 0.006f, 0.25f}}, gain);
}

void AddMetalStrike(AudioClip& c, Noise& n, float at, float pitch, float decay, float gain) {
  AddNoiseBurst(c, n, at, 0.0003f, 0.003f, 5000, 0.8f, gain * 0.6f);
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f, 13.3f, 1.52f, 3.9f};
  const float gains[] = {1.0f, 0.7f, 0.5f, 0.3f, 0.18f, 0.4f, 0.3f};
  std::vector<Partial> ps;
  // Decay shortens with the index, not the frequency: with decay 0.55 the first partial gets 0.55
  // and the last 0.1375.
  for (int k = 0; k < 7; ++k)
    ps.push_back({pitch * ratios[k] * (1 + 0.01f * n.Bipolar()), decay / (1 + 0.5f * k), gains[k]});
  AddModes(c, at, ps, gain);
}

void AddCrackle(AudioClip& c, Noise& n, float at, float length, float density, float centre, float gain) {
  float t = at;
  while (true) {
    // Random gaps average 1 / density, which must be above zero. The floor keeps log away from
    // zero: at density 60 the mean gap is about 17 ms and the longest about 0.15 s.
    t += -std::log(std::max(1e-4f, n.Uniform())) / density;
    if (t >= at + length) break;
    float g = gain * (0.3f + 0.7f * n.Uniform());
    AddNoiseBurst(c, n, t, 0.0002f, 0.0015f + 0.003f * n.Uniform(), centre * n.Range(0.6f, 1.6f), 1.2f, g);
  }
}

void AddCreak(AudioClip& c, Noise& n, float at, float length, float rateFrom, float rateTo, float pitch, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  Span s = SpanOf(c, at, length);
  Biquad body[3];
  body[0].Bandpass(pitch, 8, rate);
  body[1].Bandpass(pitch * 2.1f, 10, rate);
  body[2].Bandpass(pitch * 4.3f, 12, rate);
  float phase = 0, wobble = 0;
  OnePole smooth;
  smooth.SetCutoff(6, rate);
  for (size_t i = s.begin; i < s.end; ++i) {
    float t = (i - s.begin) / rate;
    float k = t / length;
    // A new random target comes every 256 samples of the clip, and the 6 Hz smoothing turns these
    // jumps into a slow drift of the pulse rate.
    if ((i & 255) == 0) wobble = n.Bipolar();
    float pr = Lerp(rateFrom, rateTo, k) * (1 + 0.35f * smooth.Process(wobble) + 0.2f * std::sin(kTwoPi * 3.1f * t));
    phase += std::max(5.0f, pr) / rate;
    float impulse = 0;
    if (phase >= 1) {
      // Keeping the fraction instead of resetting to zero stops rounding to whole samples from
      // pulling the average rate down.
      phase -= 1;
      impulse = 1 + 0.3f * n.Bipolar();
    }
    float x = impulse + 0.02f * n.Bipolar();
    float y = body[0].Process(x) + 0.7f * body[1].Process(x) + 0.4f * body[2].Process(x);
    c.samples[i] += gain * Window(t, 0, length, std::min(0.08f, length * 0.25f)) * y;
  }
}

void AddDebris(AudioClip& c, Noise& n, float at, float length, int pieces, float pitchLo, float pitchHi, float gain) {
  for (int k = 0; k < pieces; ++k) {
    float u = n.Uniform();
    // Squaring u crowds the start: half the pieces fall within the first quarter of `length`. The
    // same u lowers the gain below, so late pieces are also quieter.
    float t = at + length * u * u;  // most pieces land early
    float g = gain * (1 - 0.7f * u) * n.Range(0.3f, 1.0f);
    AddWoodKnock(c, n, t, n.Range(pitchLo, pitchHi), g);
  }
}

void AddBell(AudioClip& c, float at, float freq, float tau, float gain) {
  AddModes(c, at, {{freq, tau, 1.0f}, {freq * 2.0f, tau * 0.6f, 0.35f}, {freq * 3.01f, tau * 0.4f, 0.15f},
                   {freq * 4.2f, tau * 0.25f, 0.08f}}, gain);
}

// Higher harmonics fade sooner, so the tone mellows towards its fundamental. AddModes drops those
// too high for the clip: at 22050 Hz, a 2000 Hz pluck loses its fifth.
void AddPluck(AudioClip& c, float at, float freq, float tau, float gain) {
  AddModes(c, at, {{freq, tau, 1.0f}, {freq * 2, tau * 0.5f, 0.5f}, {freq * 3, tau * 0.33f, 0.3f},
                   {freq * 4, tau * 0.25f, 0.15f}, {freq * 5, tau * 0.2f, 0.08f}}, gain);
}

}  // namespace engine::synth
