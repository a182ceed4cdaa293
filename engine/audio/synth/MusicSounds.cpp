// Music and atmosphere: the death sting, the task-complete jingle, the radio's
// song, the ending music and the low room tone of the house.

#include <algorithm>

#include "engine/audio/synth/Elements.h"
#include "engine/audio/synth/Sounds.h"

namespace engine::synth {

namespace {

struct Note {
  float beat, midi, beats;
};

// Detuned sawtooth pad through a low-pass, with slow attack and release.
void AddPad(AudioClip& c, float at, float length, float midi, float cutoff, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  const float release = 0.6f;
  size_t b = Samples(at, c.sampleRate), e = std::min(c.samples.size(), b + Samples(length + release, c.sampleRate));
  Osc o1, o2;
  o2.SetPhase(0.37f);
  Biquad lp;
  lp.Lowpass(cutoff, 0.6f, rate);
  float f = Midi(midi);
  for (size_t i = b; i < e; ++i) {
    float t = (i - b) / rate;
    float env = Clamp01(t / 0.4f) * (t < length ? 1.0f : std::max(0.0f, 1 - (t - length) / release));
    float s = o1.Saw(f * 1.003f, rate) + o2.Saw(f * 0.997f, rate);
    c.samples[i] += gain * env * lp.Process(s);
  }
}

// A reedy lead: a square wave softened by a low-pass, with vibrato.
void AddReed(AudioClip& c, float at, float length, float midi, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  size_t b = Samples(at, c.sampleRate), e = std::min(c.samples.size(), b + Samples(length + 0.08f, c.sampleRate));
  Osc o;
  Biquad lp;
  lp.Lowpass(1800, 0.8f, rate);
  float f = Midi(midi);
  for (size_t i = b; i < e; ++i) {
    float t = (i - b) / rate;
    float env = Clamp01(t / 0.03f) * (t < length ? 1.0f : std::max(0.0f, 1 - (t - length) / 0.08f));
    float vib = 1 + 0.006f * std::sin(kTwoPi * 5.0f * t) * Clamp01(t / 0.3f);
    c.samples[i] += gain * env * lp.Process(o.Square(f * vib, rate));
  }
}

}  // namespace

AudioClip DeathSting() {
  // Caught: a dissonant orchestral stab, a deep boom and a falling shriek.
  AudioClip c = Blank(3.2f, kEffectRate);
  Noise n(400);
  const float rate = static_cast<float>(c.sampleRate);
  AddThump(c, 0.0f, 70, 28, 0.7f, 1.0f);
  AddNoiseBurst(c, n, 0.0f, 0.002f, 0.9f, 300, 0.5f, 0.6f);  // the tam-tam wash
  const float cluster[] = {45, 46, 52, 58, 65, 71};
  for (float m : cluster) {
    Osc o1, o2;
    o2.SetPhase(n.Uniform());
    Biquad lp;
    lp.Lowpass(2600, 0.7f, rate);
    float f = Midi(m);
    float vib = 1;
    for (size_t i = 0; i < c.samples.size(); ++i) {
      float t = i / rate;
      float env = AttackDecay(t, 0.015f, 1.1f);
      if ((i & 31) == 0) vib = 1 + 0.004f * std::sin(kTwoPi * 5.5f * t + m);  // slow: per block is plenty
      c.samples[i] += 0.22f * env * lp.Process(o1.Saw(f * vib * 1.004f, rate) + o2.Saw(f * vib * 0.996f, rate));
    }
  }
  Osc shriek;
  for (size_t i = 0; i < Samples(1.8f, c.sampleRate); ++i) {
    float t = i / rate;
    float f = Lerp(1400, 380, Clamp01(t / 1.8f)) * (1 + 0.02f * std::sin(kTwoPi * 7 * t));
    c.samples[i] += 0.3f * AttackDecay(t, 0.05f, 0.6f) * Saturate(shriek.Saw(f, rate), 1.5f);
  }
  for (float& s : c.samples) s = Saturate(s, 1.3f);
  AddRoom(c, 1.8f, 0.7f, 0.35f);
  return c;
}

AudioClip CompleteJingle() {
  // A job done: a bright rising four-note phrase over a major chord.
  AudioClip c = Blank(1.5f, kEffectRate);
  const Note phrase[] = {{0, 72, 1}, {1, 76, 1}, {2, 79, 1}, {3.4f, 84, 4}};
  const float beat = 0.1f;
  for (const Note& p : phrase) {
    AddPluck(c, p.beat * beat, Midi(p.midi), 0.2f + 0.1f * p.beats, 0.8f);
    AddBell(c, p.beat * beat, Midi(p.midi + 12), 0.15f + 0.08f * p.beats, 0.25f);
  }
  for (float m : {60.0f, 64.0f, 67.0f}) AddPluck(c, 3.4f * beat, Midi(m), 0.6f, 0.35f);
  AddRoom(c, 1.0f, 0.5f, 0.2f);
  return c;
}

AudioClip RadioMusic() {
  // An old song on a kitchen radio, as a loop: oom-pah bass, chord stabs and a
  // reedy tune, squeezed through a small speaker with crackle and hiss.
  const float beat = 0.625f;  // 96 beats a minute
  const int beats = 16;
  const float loop = beat * beats;
  AudioClip c = Blank(loop + 0.4f, kMusicRate);
  Noise n(410);
  const float roots[4] = {48, 45, 41, 43};  // C, A minor, F, G
  const float thirds[4] = {4, 3, 4, 4};
  for (int bar = 0; bar < 5; ++bar) {
    int chord = bar % 4;
    float r = roots[chord];
    for (int b = 0; b < 4; ++b) {
      float t = (bar * 4 + b) * beat;
      if (b % 2 == 0) AddPluck(c, t, Midi(r - 12 + (b == 2 ? 7 : 0)), 0.25f, 0.9f);
      else
        for (float iv : {12.0f, 12 + thirds[chord], 19.0f}) AddPluck(c, t, Midi(r + iv), 0.12f, 0.25f);
    }
  }
  const Note tune[] = {{0, 76, 1},  {1, 79, 1},  {2, 84, 1.5f},  {3.5f, 83, 0.5f}, {4, 81, 1},  {5, 76, 1},
                       {6, 72, 2},  {8, 77, 1},  {9, 81, 1},     {10, 84, 1},      {11, 81, 1}, {12, 79, 1.5f},
                       {13.5f, 77, 0.5f}, {14, 74, 1}, {15, 71, 1}, {16, 76, 1}};
  for (const Note& m : tune) AddReed(c, m.beat * beat, m.beats * beat * 0.9f, m.midi, 0.22f);
  // The small speaker: no deep bass, no sparkle, a little distortion.
  Biquad hp, lp;
  const float rate = static_cast<float>(c.sampleRate);
  hp.Highpass(280, 0.7f, rate);
  lp.Lowpass(3200, 0.7f, rate);
  for (float& s : c.samples) s = Saturate(lp.Process(hp.Process(s)) * 1.4f, 1.5f) + 0.015f * n.Bipolar();
  AddCrackle(c, n, 0.0f, loop + 0.4f, 6, 2500, 0.2f);
  MakeLoop(c, 0.4f);
  return c;
}

AudioClip EndingMusic() {
  // Out of the house: a slow, wistful loop of pads, broken chords and a simple
  // bell melody in A minor.
  const float beat = 0.8f;  // 75 beats a minute
  const float loop = beat * 16;
  AudioClip c = Blank(loop + 0.8f, kMusicRate);
  const float chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G
  for (int bar = 0; bar < 5; ++bar) {
    const float* ch = chords[bar % 4];
    float t0 = bar * 4 * beat;
    if (bar < 4)
      for (int k = 0; k < 3; ++k) AddPad(c, t0, 4 * beat, ch[k], 1100, 0.09f);
    AddPluck(c, t0, Midi(ch[0] - 12), 1.6f, 0.5f);
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int k = 0; k < 8; ++k) AddPluck(c, t0 + k * beat * 0.5f, Midi(ch[arp[k]] + 12), 0.5f, 0.22f);
  }
  const Note melody[] = {{0, 76, 2}, {2, 74, 1}, {3, 72, 1}, {4, 72, 3}, {7, 69, 1},
                         {8, 67, 2}, {10, 72, 2}, {12, 71, 3}, {15, 74, 1}, {16, 76, 2}};
  for (const Note& m : melody) AddBell(c, m.beat * beat, Midi(m.midi), 0.5f + 0.25f * m.beats, 0.3f);
  AddRoom(c, 1.6f, 0.65f, 0.3f);
  MakeLoop(c, 0.8f);
  return c;
}

AudioClip HouseAmbience() {
  // The house at night, as a loop: a deep room rumble, wind worrying at the
  // windows, a faint mains hum and the odd settling creak.
  const float loop = 12.0f;
  AudioClip c = Blank(loop + 1.0f, kMusicRate);
  Noise n(420);
  const float rate = static_cast<float>(c.sampleRate);
  float brown = 0;
  Biquad low, wind;
  low.Lowpass(160, 0.7f, rate);
  Osc hum;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    brown = brown * 0.995f + 0.05f * n.Bipolar();
    float gust = 0.5f + 0.5f * std::sin(kTwoPi * t / 6.5f) * std::sin(kTwoPi * t / 4.3f + 1.0f);
    if ((i & 31) == 0) wind.Bandpass(380 + 220 * gust, 3.0f, rate);
    c.samples[i] = 1.2f * low.Process(brown) + 0.25f * gust * wind.Process(n.Bipolar()) + 0.02f * hum.Sine(50, rate);
  }
  AddCreak(c, n, 3.1f, 0.7f, 40, 25, 300, 0.08f);
  AddCreak(c, n, 8.4f, 0.5f, 55, 35, 420, 0.05f);
  AddWoodKnock(c, n, 10.2f, 120, 0.06f);
  MakeLoop(c, 1.0f);
  return c;
}

}  // namespace engine::synth
