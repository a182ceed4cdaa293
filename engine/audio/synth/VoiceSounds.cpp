// Voices and animals: drinking, an old woman's and an old man's laughs, a whistle,
// the dogs and the player's death cry.

#include <algorithm>

#include "engine/audio/synth/Elements.h"
#include "engine/audio/synth/Sounds.h"
#include "engine/audio/synth/Voice.h"

namespace engine::synth {

namespace {

// A liquid bubble: a sine whose pitch rises as it closes.
void AddBubble(AudioClip& c, float at, float f0, float tau, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  size_t b = Samples(at, c.sampleRate), e = std::min(c.samples.size(), b + Samples(tau * 6, c.sampleRate));
  Osc o;
  for (size_t i = b; i < e; ++i) {
    float t = (i - b) / rate;
    c.samples[i] += gain * AttackDecay(t, 0.001f, tau) * o.Sine(f0 * (1 + 6.0f * t), rate);
  }
}

// A laugh: `count` syllables every `interval`, pitch falling from f0Hi to f0Lo.
struct LaughShape {
  int count;
  float interval, length, onset;
  float f0Hi, f0Lo;
  Vowel vowelA, vowelB;
  float finalLength;  // the drawn-out last syllable
};

std::vector<Syllable> LaughSyllables(const LaughShape& s, Noise& n) {
  std::vector<Syllable> out;
  float t = 0.03f;
  for (int k = 0; k < s.count; ++k) {
    float u = s.count > 1 ? static_cast<float>(k) / (s.count - 1) : 0.0f;
    Syllable y;
    y.start = t;
    bool last = k == s.count - 1;
    y.length = last ? s.finalLength : s.length * n.Range(0.9f, 1.1f);
    y.onset = s.onset;
    y.f0Start = Lerp(s.f0Hi, s.f0Lo, u) * n.Range(0.97f, 1.05f);
    y.f0End = y.f0Start * (last ? 0.7f : 0.9f);
    y.vowel = k % 2 ? s.vowelB : s.vowelA;
    y.vowelEnd = Blend(y.vowel, vowels::Schwa(), 0.4f);
    y.amplitude = Lerp(1.0f, 0.65f, u * u);
    out.push_back(y);
    t += s.interval * n.Range(0.93f, 1.07f);
  }
  return out;
}

// One bark: a harsh voiced burst, pitch up then down, muzzle opening then closing.
void AddBark(AudioClip& c, Noise& n, float at, float base, float gain, float length) {
  VoiceParams vp;
  vp.jitter = 0.05f;
  vp.shimmer = 0.25f;
  vp.breathiness = 0.4f;
  vp.roughness = 0.25f;
  vp.openQuotient = 0.5f;
  VoiceSynth v(c.sampleRate, n.NextU32() | 1ULL, vp);
  const float rate = static_cast<float>(c.sampleRate);
  size_t b = Samples(at, c.sampleRate), e = std::min(c.samples.size(), b + Samples(length, c.sampleRate));
  for (size_t i = b; i < e; ++i) {
    float k = (i - b) / rate / length;
    float f0 = base * (k < 0.25f ? Lerp(1.0f, 1.35f, k / 0.25f) : Lerp(1.35f, 0.7f, (k - 0.25f) / 0.75f));
    float open = k < 0.2f ? k / 0.2f : Lerp(1.0f, 0.3f, (k - 0.2f) / 0.8f);
    float amp = Clamp01(k / 0.04f) * std::pow(1 - k, 1.5f);
    float breath = k < 0.08f ? 0.6f : 0.1f;
    c.samples[i] += gain * v.Next(f0, vowels::Dog(open), amp, breath * amp);
  }
}

// A growl: a low rough voice fluttering about 25 times a second.
void AddGrowl(AudioClip& c, Noise& n, float at, float length, float base, float gain) {
  VoiceParams vp;
  vp.jitter = 0.08f;
  vp.shimmer = 0.3f;
  vp.breathiness = 0.25f;
  vp.roughness = 0.45f;
  VoiceSynth v(c.sampleRate, n.NextU32() | 1ULL, vp);
  const float rate = static_cast<float>(c.sampleRate);
  size_t b = Samples(at, c.sampleRate), e = std::min(c.samples.size(), b + Samples(length, c.sampleRate));
  Osc flutter;
  for (size_t i = b; i < e; ++i) {
    float t = (i - b) / rate;
    float f0 = base * (1 + 0.12f * std::sin(kTwoPi * 1.3f * t) + 0.05f * std::sin(kTwoPi * 3.7f * t));
    float am = 0.55f + 0.45f * flutter.Sine(24 + 4 * std::sin(kTwoPi * 0.9f * t), rate);
    float env = Window(t, 0, length, 0.08f);
    c.samples[i] += gain * env * v.Next(f0, vowels::Dog(0.3f + 0.1f * std::sin(kTwoPi * 0.7f * t)), am, 0.1f * am);
  }
}

}  // namespace

AudioClip Drink() {
  // Three gulps from a can, then a satisfied breath out.
  AudioClip c = Blank(1.7f, kEffectRate);
  Noise n(300);
  for (int k = 0; k < 3; ++k) {
    float t = 0.05f + 0.4f * k + 0.03f * n.Bipolar();
    AddThump(c, t, 160, 90, 0.035f, 0.7f);                   // the throat
    AddNoiseBurst(c, n, t, 0.004f, 0.03f, 450, 2.0f, 0.5f);
    AddBubble(c, t + 0.01f, n.Range(200, 260), 0.03f, 0.8f);  // the glug
    for (int b = 0; b < 4; ++b) AddBubble(c, t + n.Range(0.03f, 0.2f), n.Range(500, 1100), 0.008f, 0.25f);
  }
  std::vector<Syllable> ahh(1);
  ahh[0].start = 1.25f;
  ahh[0].length = 0.3f;
  ahh[0].onset = 0.12f;
  ahh[0].f0Start = 130;
  ahh[0].f0End = 100;
  ahh[0].vowel = vowels::A();
  ahh[0].vowelEnd = vowels::Schwa();
  ahh[0].amplitude = 0.25f;  // mostly breath
  RenderSyllables(c, ahh, 301, VoiceParams{0.02f, 0.1f, 0.6f, 0.6f, 0});
  return c;
}

AudioClip OldWomanLaugh(int variant) {
  // An old woman's cackle: "heh-heh-heh-heeh" (variant 0) or a higher, faster
  // "hi-hi-hi-hiii" ending on a wheeze (variant 1).
  Noise n(variant == 0 ? 310 : 311);
  LaughShape s = variant == 0
                     ? LaughShape{7, 0.16f, 0.095f, 0.035f, 340, 265, Scaled(vowels::E(), 0.84f),
                                  Scaled(vowels::A(), 0.86f), 0.32f}
                     : LaughShape{9, 0.13f, 0.08f, 0.03f, 400, 300, Scaled(vowels::I(), 0.84f),
                                  Scaled(vowels::E(), 0.84f), 0.45f};
  AudioClip c = Blank(0.03f + s.interval * s.count + s.finalLength + 0.45f, kEffectRate);
  VoiceParams vp{0.035f, 0.18f, 0.55f, 0.18f, 0.06f};
  RenderSyllables(c, LaughSyllables(s, n), variant == 0 ? 312 : 313, vp);
  if (variant == 1) {
    // The wheezing breath in after the laugh.
    float at = 0.03f + s.interval * (s.count - 1) + s.finalLength + 0.08f;
    AddNoiseBurst(c, n, at, 0.12f, 0.09f, 2400, 1.5f, 0.25f);
  }
  AddRoom(c, 0.9f, 0.5f, 0.18f);
  return c;
}

AudioClip OldManLaugh() {
  // An old man's low laugh: "ho-ho-ho-heh-heh-hooh".
  Noise n(320);
  LaughShape s{6, 0.21f, 0.13f, 0.045f, 150, 108, Scaled(vowels::O(), 1.05f), Scaled(vowels::A(), 1.05f), 0.4f};
  AudioClip c = Blank(0.03f + s.interval * s.count + s.finalLength + 0.45f, kEffectRate);
  VoiceParams vp{0.03f, 0.15f, 0.6f, 0.12f, 0.12f};
  RenderSyllables(c, LaughSyllables(s, n), 321, vp);
  AddRoom(c, 1.0f, 0.5f, 0.18f);
  return c;
}

AudioClip Whistle() {
  // A man calling his dogs: a two-note lip whistle, "fwee-fweeoo".
  AudioClip c = Blank(1.35f, kEffectRate);
  Noise n(330);
  const float rate = static_cast<float>(c.sampleRate);
  Osc o;
  Biquad breath;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    float f = 0, env = 0;
    if (t < 0.36f) {
      f = Lerp(1500, 2350, Clamp01(t / 0.12f));
      env = Window(t, 0.0f, 0.36f, 0.04f);
    } else if (t > 0.45f && t < 1.25f) {
      float u = (t - 0.45f) / 0.8f;
      f = u < 0.55f ? Lerp(1900, 2500, Clamp01(u / 0.15f)) : Lerp(2500, 1650, (u - 0.55f) / 0.45f);
      env = Window(t, 0.45f, 0.8f, 0.05f);
    }
    f = std::max(f, 400.0f) * (1 + 0.008f * std::sin(kTwoPi * 6.0f * t));
    if ((i & 63) == 0) breath.Bandpass(f, 6, rate);
    float s = o.Sine(f, rate);
    c.samples[i] = env * (0.8f * s + 0.06f * (s * s - 0.5f) + 0.5f * breath.Process(n.Bipolar()));
  }
  AddRoom(c, 1.6f, 0.55f, 0.2f);
  return c;
}

AudioClip DogBark() {
  // A big dog barking twice: "ruff! ruff!".
  AudioClip c = Blank(0.85f, kEffectRate);
  Noise n(340);
  AddBark(c, n, 0.0f, 330, 1.0f, 0.17f);
  AddBark(c, n, 0.3f, 310, 0.9f, 0.19f);
  AddRoom(c, 1.3f, 0.5f, 0.15f);
  return c;
}

AudioClip DogGrowl() {
  // A low warning growl, breathing in once in the middle.
  AudioClip c = Blank(1.8f, kEffectRate);
  Noise n(350);
  AddGrowl(c, n, 0.0f, 0.8f, 95, 1.0f);
  AddNoiseBurst(c, n, 0.85f, 0.05f, 0.05f, 1200, 1.0f, 0.15f);
  AddGrowl(c, n, 0.95f, 0.8f, 88, 0.9f);
  return c;
}

AudioClip DogAttack() {
  // Lunging: a snarl, three savage barks and the snap of the jaws.
  AudioClip c = Blank(1.4f, kEffectRate);
  Noise n(360);
  AddGrowl(c, n, 0.0f, 0.35f, 120, 0.9f);
  for (int k = 0; k < 3; ++k) AddBark(c, n, 0.32f + 0.17f * k, 430 - 20.0f * k, 1.0f, 0.14f);
  AddNoiseBurst(c, n, 0.86f, 0.0002f, 0.002f, 3200, 1.5f, 1.2f);  // the teeth
  AddModes(c, 0.86f, {{2100, 0.01f, 0.6f}, {3700, 0.006f, 0.4f}}, 0.5f);
  AddGrowl(c, n, 0.9f, 0.45f, 110, 0.7f);
  AddRoom(c, 1.1f, 0.5f, 0.15f);
  return c;
}

AudioClip DogPack() {
  // A pack of dogs let loose: four voices barking over each other.
  AudioClip c = Blank(3.4f, kEffectRate);
  Noise n(370);
  const float bases[] = {290, 360, 430, 520};
  for (int d = 0; d < 4; ++d) {
    float t = n.Range(0.0f, 0.3f);
    while (t < 2.9f) {
      int burst = 1 + static_cast<int>(n.Uniform() * 3);
      for (int k = 0; k < burst && t < 2.9f; ++k) {
        AddBark(c, n, t, bases[d] * n.Range(0.95f, 1.05f), n.Range(0.5f, 0.9f), n.Range(0.12f, 0.17f));
        t += n.Range(0.2f, 0.28f);
      }
      t += n.Range(0.3f, 0.7f);
    }
  }
  Biquad lp;
  lp.Lowpass(3500, 0.7f, static_cast<float>(c.sampleRate));  // heard from across the yard
  Filter(c, lp);
  AddRoom(c, 1.8f, 0.55f, 0.25f);
  return c;
}

AudioClip DeathCry() {
  // The player caught: a strained, rising "aaAAAH" that breaks and falls away.
  AudioClip c = Blank(1.5f, kEffectRate);
  VoiceParams vp{0.025f, 0.15f, 0.5f, 0.22f, 0.14f};
  VoiceSynth v(c.sampleRate, 380, vp);
  const float rate = static_cast<float>(c.sampleRate);
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    float f0 = t < 0.2f ? Lerp(250, 410, t / 0.2f) : (t < 0.85f ? 410 - 30 * (t - 0.2f) : Lerp(390, 190, Clamp01((t - 0.85f) / 0.5f)));
    f0 *= 1 + 0.035f * std::sin(kTwoPi * 5.5f * t);
    float amp = Clamp01(t / 0.04f) * (t < 0.9f ? 1.0f : std::max(0.0f, 1 - (t - 0.9f) / 0.5f));
    Vowel vw = t < 0.15f ? Blend(vowels::E(), vowels::A(), t / 0.15f) : vowels::A();
    c.samples[i] = v.Next(f0, vw, amp, 0.15f * amp + (t < 0.03f ? 0.5f : 0.0f));
  }
  AddRoom(c, 1.0f, 0.55f, 0.2f);
  return c;
}

}  // namespace engine::synth
