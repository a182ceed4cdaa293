/*
 * Builds voices by source and filter: a glottal pulse plus breath noise drives a bank of band-pass
 * filters whose weighted outputs are summed. RenderSyllables turns the current syllable into
 * pitch, vowel, voicing and breath for each sample and mixes in what VoiceSynth::Next returns.
 * Next carries phase, noise and filter state between calls, so it has to run once per sample, in
 * order.
 */
#include "engine/audio/synth/Voice.h"

#include <algorithm>

namespace engine::synth {

Vowel Blend(const Vowel& a, const Vowel& b, float t) {
  Vowel v;
  for (size_t k = 0; k < v.size(); ++k) {
    v[k].freq = Lerp(a[k].freq, b[k].freq, t);
    v[k].bandwidth = Lerp(a[k].bandwidth, b[k].bandwidth, t);
    v[k].gain = Lerp(a[k].gain, b[k].gain, t);
  }
  return v;
}

// Dividing means a scale above 1 lowers the formants: 1.25 takes 730 Hz to 584 Hz. Bandwidths and
// gains stay as they are.
Vowel Scaled(const Vowel& v, float scale) {
  Vowel out = v;
  for (auto& f : out) f.freq /= scale;
  return out;
}

namespace vowels {
Vowel A() { return {{{730, 90, 1.0f}, {1090, 110, 0.5f}, {2440, 160, 0.25f}, {3400, 250, 0.1f}}}; }
Vowel E() { return {{{530, 80, 1.0f}, {1840, 100, 0.45f}, {2480, 160, 0.3f}, {3500, 250, 0.1f}}}; }
Vowel I() { return {{{300, 70, 1.0f}, {2250, 110, 0.35f}, {3000, 170, 0.3f}, {3700, 250, 0.1f}}}; }
Vowel O() { return {{{570, 80, 1.0f}, {840, 100, 0.6f}, {2410, 160, 0.15f}, {3300, 250, 0.05f}}}; }
Vowel Schwa() { return {{{500, 90, 1.0f}, {1500, 120, 0.4f}, {2500, 170, 0.2f}, {3500, 250, 0.08f}}}; }
Vowel Dog(float open) {
  float o = Clamp01(open);
  return {{{Lerp(350, 900, o), 180, 1.0f}, {Lerp(1000, 1700, o), 220, 0.6f},
           {Lerp(2200, 2900, o), 300, 0.35f}, {3800, 400, 0.15f}}};
}
}  // namespace vowels

VoiceSynth::VoiceSynth(int rate, uint64_t seed, VoiceParams params)
    : rate_(rate), noise_(seed), params_(params) {
  breathTone_.SetCutoff(3500, static_cast<float>(rate));
}

void VoiceSynth::Retune(const Vowel& vowel) {
  for (size_t k = 0; k < formants_.size(); ++k) {
    // Centre over bandwidth gives Q, about 8.1 for 730 over 90 Hz; the 20 Hz floor prevents
    // division by a zero bandwidth.
    float q = std::max(0.5f, vowel[k].freq / std::max(20.0f, vowel[k].bandwidth));
    formants_[k].Bandpass(vowel[k].freq, q, static_cast<float>(rate_));
    gains_[k] = vowel[k].gain;
  }
}

float VoiceSynth::Next(float f0, const Vowel& vowel, float voiced, float breath) {
  // Retunes on one call in 33: 32 calls count down, then the next one retunes.
  if (retuneCountdown_-- <= 0) {
    Retune(vowel);
    retuneCountdown_ = 32;
  }
  // Glottal flow: raised-cosine opening, quarter-cosine closing, then closed.
  float op = params_.openQuotient * 0.7f, cl = params_.openQuotient * 0.3f;
  float flow = 0;
  if (phase_ < op) flow = 0.5f - 0.5f * std::cos(kPi * phase_ / op);
  else if (phase_ < op + cl) flow = std::cos(0.5f * kPi * (phase_ - op) / cl);
  // The flow's step per sample grows with pitch and shrinks with sample rate; this factor cancels
  // both, keeping pulse strength level through a glide.
  float pulse = (flow - prevFlow_) * static_cast<float>(rate_) / (periodF0_ * 6.0f);
  prevFlow_ = flow;

  phase_ += periodF0_ / static_cast<float>(rate_);
  if (phase_ >= 1.0f) {
    // A new period: draw its pitch and loudness.
    phase_ -= 1.0f;
    oddPeriod_ = !oddPeriod_;
    // Periods alternate long and short: roughness 0.2 at 200 Hz gives about 167 and 222 Hz before
    // jitter. A changed f0 waits for the next period.
    float sub = oddPeriod_ ? 1.0f + params_.roughness : 1.0f - params_.roughness * 0.5f;
    periodF0_ = std::max(20.0f, f0 * (1.0f + params_.jitter * noise_.Bipolar()) / sub);
    periodAmp_ = 1.0f + params_.shimmer * noise_.Bipolar();
  }
  float n = breathTone_.Process(noise_.Bipolar());
  float source = pulse * voiced * periodAmp_ + n * (breath + params_.breathiness * voiced * flow * 2.0f);
  float out = 0;
  for (size_t k = 0; k < formants_.size(); ++k) out += formants_[k].Process(source) * gains_[k];
  return out;
}

void RenderSyllables(AudioClip& clip, const std::vector<Syllable>& syllables, uint64_t seed, VoiceParams params) {
  VoiceSynth voice(clip.sampleRate, seed, params);
  const float rate = static_cast<float>(clip.sampleRate);
  // Only moves forward, so syllables must be sorted by start; the next start cuts off one still
  // sounding.
  size_t sIndex = 0;
  Vowel rest = vowels::Schwa();
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    while (sIndex + 1 < syllables.size() && t >= syllables[sIndex + 1].start) ++sIndex;
    if (syllables.empty()) break;
    const Syllable& s = syllables[sIndex];
    float u = t - s.start;
    float voiced = 0, breath = 0, f0 = s.f0Start;
    // Between syllables the voice still runs with zero source, letting the filters ring out.
    Vowel v = rest;
    if (u >= 0 && u <= s.onset + s.length) {
      float body = std::max(0.0f, u - s.onset);
      float k = Clamp01(body / s.length);
      f0 = Lerp(s.f0Start, s.f0End, k);
      v = Blend(s.vowel, s.vowelEnd, k);
      // "h": breath rising, then the voice takes over and dies away at the end.
      breath = u < s.onset ? 0.6f * s.amplitude * (u / s.onset) : 0.6f * s.amplitude * ExpDecay(body, 0.015f);
      float attack = Clamp01(body / 0.012f);
      // A 0.2 s body starts fading at 0.17 s and reaches zero at its end.
      float release = Clamp01((s.length - body) / 0.03f);
      voiced = s.amplitude * attack * release;
    }
    clip.samples[i] += voice.Next(f0, v, voiced, breath);
  }
}

}  // namespace engine::synth
