#pragma once
// Sound elements the generated clips are assembled from: thumps, knocks,
// filtered noise bursts, modal (struck) resonances, crackle and creaks. Each
// adds into a clip at a time in seconds.

#include <vector>

#include "engine/audio/synth/Dsp.h"

namespace engine::synth {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;

// A low sine whose pitch falls from `f0` to `f1` (a body hitting something).
void AddThump(AudioClip& c, float at, float f0, float f1, float tau, float gain);
// Band-passed noise with an attack and exponential decay.
void AddNoiseBurst(AudioClip& c, Noise& n, float at, float attack, float tau, float centre, float q, float gain);
// Noise through a low-pass with an envelope (whooshes, rumbles).
void AddLowNoise(AudioClip& c, Noise& n, float at, float length, float cutoff, float gain);

struct Partial {
  float freq, tau, gain;
};
// Struck resonances (wood, metal, glass): decaying sines.
void AddModes(AudioClip& c, float at, const std::vector<Partial>& partials, float gain);
// Wood knock: a short click plus a few wood modes around `pitch`.
void AddWoodKnock(AudioClip& c, Noise& n, float at, float pitch, float gain);
// Metal strike: inharmonic partials around `pitch` with long decays.
void AddMetalStrike(AudioClip& c, Noise& n, float at, float pitch, float decay, float gain);
// Sparse random clicks between `at` and `at + length` (`density` per second).
void AddCrackle(AudioClip& c, Noise& n, float at, float length, float density, float centre, float gain);
// Stick-slip friction (hinges, floorboards): a pulse train whose rate follows
// `rateFrom` -> `rateTo` with wobble, through wood body resonances.
void AddCreak(AudioClip& c, Noise& n, float at, float length, float rateFrom, float rateTo, float pitch, float gain);
// Debris: many small knocks of falling pieces, thinning out over `length`.
void AddDebris(AudioClip& c, Noise& n, float at, float length, int pieces, float pitchLo, float pitchHi, float gain);
// A soft tone with harmonics and an exponential decay (bells, plucks, chimes).
void AddBell(AudioClip& c, float at, float freq, float tau, float gain);
void AddPluck(AudioClip& c, float at, float freq, float tau, float gain);

}  // namespace engine::synth
