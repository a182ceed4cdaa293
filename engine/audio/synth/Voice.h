#pragma once
// A small source-filter voice: glottal pulses (Rosenberg flow, differentiated)
// with jitter and shimmer plus breath noise, shaped by four parallel formant
// resonators. Used for the laughs, the cry and the dogs' barks and growls.

#include <array>
#include <vector>

#include "engine/audio/synth/Dsp.h"

namespace engine::synth {

struct Formant {
  float freq = 500, bandwidth = 80, gain = 1;
};
using Vowel = std::array<Formant, 4>;

Vowel Blend(const Vowel& a, const Vowel& b, float t);
// Formants scaled for a vocal tract `scale` times as long (1 = adult male).
Vowel Scaled(const Vowel& v, float scale);

namespace vowels {
Vowel A();   // "ah"
Vowel E();   // "eh"
Vowel I();   // "ee"
Vowel O();   // "oh"
Vowel Schwa();
Vowel Dog(float open);  // a dog's muzzle, 0 closed .. 1 wide open
}  // namespace vowels

struct VoiceParams {
  float jitter = 0.01f;    // random pitch change per glottal period (fraction)
  float shimmer = 0.08f;   // random amplitude change per period (fraction)
  float openQuotient = 0.6f;  // part of a period the glottis is open
  float breathiness = 0.05f;  // noise mixed with the voiced source
  float roughness = 0;     // sub-harmonic period doubling (growl, strain)
};

class VoiceSynth {
 public:
  VoiceSynth(int rate, uint64_t seed, VoiceParams params = {});
  // One output sample. `voiced` and `breath` are source amplitudes.
  float Next(float f0, const Vowel& vowel, float voiced, float breath);

 private:
  void Retune(const Vowel& vowel);
  int rate_;
  Noise noise_;
  VoiceParams params_;
  float phase_ = 0, prevFlow_ = 0, periodF0_ = 100, periodAmp_ = 1;
  bool oddPeriod_ = false;
  int retuneCountdown_ = 0;
  std::array<Biquad, 4> formants_;
  std::array<float, 4> gains_{};
  OnePole breathTone_;
};

// A laugh or call as a list of syllables ("heh", "ha", "ruff"), each with an
// aspirated onset, a pitch glide and a vowel.
struct Syllable {
  float start = 0, length = 0.12f;
  float f0Start = 200, f0End = 180;
  Vowel vowel;
  Vowel vowelEnd;     // the vowel it glides to (e.g. a bark's closing muzzle)
  float amplitude = 1;
  float onset = 0.03f;  // seconds of "h" breath before the voice
};

// Renders the syllables into `clip` (added to what is there).
void RenderSyllables(AudioClip& clip, const std::vector<Syllable>& syllables, uint64_t seed, VoiceParams params);

}  // namespace engine::synth
