// The living house: wind worrying at the windows, the house settling in its
// timbers, animals far outside, and the shock of being spotted (a string
// stinger and the pulse that follows while she is after you). Everything sits
// in the middle of the spectrum, where small speakers still play it.

#include <cmath>

#include "engine/audio/synth/Elements.h"
#include "engine/audio/synth/Sounds.h"

namespace engine::synth {

namespace {

// A bowed string section note: detuned saws, slow bow attack, tremolo.
void AddStrings(AudioClip& c, float at, float length, float midi, float attack, float tremolo, float gain) {
  const float rate = static_cast<float>(c.sampleRate);
  size_t b = Samples(at, c.sampleRate), e = std::min(c.samples.size(), b + Samples(length, c.sampleRate));
  Osc o1, o2, o3;
  o2.SetPhase(0.31f);
  o3.SetPhase(0.67f);
  Biquad lp, hp;
  lp.Lowpass(3200, 0.7f, rate);
  hp.Highpass(180, 0.7f, rate);
  float f = Midi(midi);
  for (size_t i = b; i < e; ++i) {
    float t = (i - b) / rate;
    float env = Clamp01(t / attack) * Clamp01((length - t) / 0.4f);
    float trem = 1.0f - tremolo * (0.5f + 0.5f * std::sin(kTwoPi * 9.0f * t));
    float s = o1.Saw(f * 1.004f, rate) + o2.Saw(f * 0.996f, rate) + 0.6f * o3.Saw(f * 2.002f, rate);
    c.samples[i] += gain * env * trem * hp.Process(lp.Process(s));
  }
}

// A heartbeat-like double pulse: a low thump with an audible knock on top.
void AddPulse(AudioClip& c, Noise& n, float at, float gain) {
  AddThump(c, at, 90, 45, 0.09f, gain);
  AddNoiseBurst(c, n, at, 0.002f, 0.03f, 240, 1.0f, 0.5f * gain);
  AddThump(c, at + 0.22f, 80, 42, 0.08f, 0.7f * gain);
  AddNoiseBurst(c, n, at + 0.22f, 0.002f, 0.025f, 220, 1.0f, 0.35f * gain);
}

}  // namespace

AudioClip WindOnWindows() {
  // Gusts through the gaps of old window frames: a breathy band of noise that
  // swells and falls, a thin whistle on the strongest gusts, a pane rattling.
  const float loop = 14.0f;
  AudioClip c = Blank(loop + 1.5f, kMusicRate);
  Noise n(430);
  const float rate = static_cast<float>(c.sampleRate);
  Biquad band, whistle1, whistle2, hp;
  hp.Highpass(250, 0.7f, rate);
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    float gust = 0.35f + 0.65f * std::pow(0.5f + 0.5f * std::sin(kTwoPi * t / 7.0f) * std::sin(kTwoPi * t / 3.1f + 0.7f), 2.0f);
    if ((i & 31) == 0) {
      band.Bandpass(500 + 700 * gust, 0.8f, rate);
      whistle1.Bandpass(880 + 160 * gust, 25.0f, rate);
      whistle2.Bandpass(1320 + 240 * gust, 30.0f, rate);
    }
    float x = n.Bipolar();
    float w = std::max(0.0f, gust - 0.6f) * 2.5f;
    c.samples[i] = 0.5f * gust * band.Process(x) + w * (1.6f * whistle1.Process(x) + 1.1f * whistle2.Process(x));
    c.samples[i] = hp.Process(c.samples[i]);
  }
  for (float at : {2.2f, 2.35f, 9.1f, 9.2f, 9.32f})
    AddModes(c, at, {{n.Range(1300, 1700), 0.03f, 0.5f}, {n.Range(2600, 3100), 0.02f, 0.3f}}, 0.06f);
  MakeLoop(c, 1.5f);
  return c;
}

AudioClip HouseCreak(int variant) {
  // The timbers settling somewhere in the house: a slow groan of wood, now
  // and then a tick as a joint gives.
  const float lengths[] = {0.9f, 1.3f, 0.7f, 1.6f};
  float length = lengths[variant % 4];
  AudioClip c = Blank(length + 0.4f, kEffectRate);
  Noise n(440 + static_cast<uint64_t>(variant));
  float pitch = n.Range(480, 820);
  AddCreak(c, n, 0.02f, length, n.Range(18, 35), n.Range(40, 90), pitch, 0.8f);
  if (variant % 2) AddWoodKnock(c, n, length * 0.6f, n.Range(520, 700), 0.2f);  // a joint ticking
  AddRoom(c, 1.2f, 0.6f, 0.35f);
  // Heard through the house: the timbers' rumble stays in the walls.
  Biquad hp;
  hp.Highpass(220, 0.7f, static_cast<float>(c.sampleRate));
  Filter(c, hp);
  return c;
}

AudioClip DistantAnimal(int variant) {
  // Far off in the dark: an owl, a crow, a fox's scream, a dog howling.
  AudioClip c = Blank(2.6f, kEffectRate);
  Noise n(450 + static_cast<uint64_t>(variant));
  const float rate = static_cast<float>(c.sampleRate);
  Osc o;
  auto tone = [&](float at, float length, float f0, float f1, float vib, float gain, bool reedy) {
    size_t b = Samples(at, c.sampleRate), e = std::min(c.samples.size(), b + Samples(length, c.sampleRate));
    for (size_t i = b; i < e; ++i) {
      float t = (i - b) / rate;
      float f = Lerp(f0, f1, t / length) * (1 + vib * std::sin(kTwoPi * 5.5f * t));
      float env = Window(t, 0, length, std::min(0.08f, length * 0.3f));
      float s = reedy ? Saturate(o.Saw(f, rate), 1.2f) : o.Sine(f, rate);
      c.samples[i] += gain * env * s;
    }
  };
  switch (variant % 4) {
    case 0:  // owl: hoo ... hoo-hoo
      tone(0.05f, 0.35f, 410, 380, 0.0f, 0.8f, false);
      tone(0.75f, 0.18f, 400, 390, 0.0f, 0.6f, false);
      tone(1.0f, 0.4f, 405, 370, 0.0f, 0.7f, false);
      break;
    case 1:  // crow: three harsh caws
      for (int k = 0; k < 3; ++k) tone(0.05f + 0.42f * static_cast<float>(k), 0.24f, 720, 560, 0.01f, 0.35f, true);
      break;
    case 2:  // fox: a rising, breaking scream
      tone(0.05f, 0.7f, 900, 1300, 0.03f, 0.35f, true);
      break;
    default:  // a dog howling far away
      tone(0.05f, 1.6f, 480, 620, 0.015f, 0.5f, false);
      tone(0.05f, 1.6f, 960, 1240, 0.015f, 0.15f, false);
      break;
  }
  // Distance: the highs go and the night answers.
  Biquad lp;
  lp.Lowpass(2400, 0.7f, rate);
  Filter(c, lp);
  AddRoom(c, 2.0f, 0.7f, 0.45f);
  return c;
}

AudioClip SightingStinger() {
  // Spotted: a low double pulse under a swelling cluster of strings a semitone
  // apart, bowed hard with tremolo.
  AudioClip c = Blank(3.0f, kEffectRate);
  Noise n(460);
  AddPulse(c, n, 0.0f, 0.6f);
  AddStrings(c, 0.0f, 2.8f, 62, 0.12f, 0.35f, 0.24f);
  AddStrings(c, 0.02f, 2.8f, 63, 0.12f, 0.35f, 0.21f);
  AddStrings(c, 0.05f, 2.7f, 74, 0.25f, 0.5f, 0.12f);
  AddStrings(c, 0.05f, 2.7f, 75, 0.25f, 0.5f, 0.1f);
  AddNoiseBurst(c, n, 0.0f, 0.01f, 0.4f, 2800, 0.8f, 0.08f);  // the bow's rasp
  return c;
}

AudioClip ChasePulse() {
  // While she is after you: a quick heartbeat under a low string tremolo, as a loop.
  const float loop = 4.0f;
  AudioClip c = Blank(loop + 0.5f, kEffectRate);
  Noise n(470);
  for (float at = 0.0f; at < loop + 0.4f; at += 0.5f) AddPulse(c, n, at, 0.8f);
  AddStrings(c, 0.0f, loop + 0.5f, 50, 0.01f, 0.6f, 0.1f);
  AddStrings(c, 0.0f, loop + 0.5f, 51, 0.01f, 0.6f, 0.09f);
  MakeLoop(c, 0.5f);
  return c;
}

}  // namespace engine::synth
