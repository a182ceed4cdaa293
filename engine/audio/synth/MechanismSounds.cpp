// Mechanisms and devices: the stun gun, hinges, doors, the grate, the safe,
// the code lock, the fuse box, the car engine and a dragging scrape.

#include <algorithm>

#include "engine/audio/synth/Elements.h"
#include "engine/audio/synth/Sounds.h"

namespace engine::synth {

namespace {
// Sharp metallic latch: two quick clicks.
void AddLatch(AudioClip& c, Noise& n, float at, float gain) {
  AddNoiseBurst(c, n, at, 0.0002f, 0.002f, 3500, 1.5f, gain);
  AddModes(c, at, {{2900, 0.01f, 0.4f}, {4300, 0.006f, 0.3f}}, gain * 0.5f);
  AddNoiseBurst(c, n, at + 0.025f, 0.0002f, 0.003f, 2500, 1.5f, gain * 0.7f);
  AddModes(c, at + 0.025f, {{1800, 0.015f, 0.5f}}, gain * 0.4f);
}
}  // namespace

AudioClip Zap() {
  // An electric arc: a harsh buzzing hum with crackling discharges and a snap.
  AudioClip c = Blank(0.7f, kEffectRate);
  Noise n(200);
  const float rate = static_cast<float>(c.sampleRate);
  Osc hum, whine;
  Biquad hp;
  hp.Highpass(1500, 0.7f, rate);
  float burst = 0;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    float env = Window(t, 0.0f, 0.62f, 0.01f) * (0.6f + 0.4f * ExpDecay(t, 0.12f));
    float buzz = Saturate(hum.Saw(120 + 8 * std::sin(kTwoPi * 9 * t), rate) + 0.6f * hum.phase(), 3.0f);
    if (n.Uniform() < 0.0009f) burst = 0.6f + 0.4f * n.Uniform();  // a discharge, about 40 a second
    burst *= 0.9975f;
    float crack = hp.Process(n.Bipolar()) * burst;
    float w = whine.Sine(3200 - 1800 * t, rate) * 0.15f;
    c.samples[i] += env * (0.35f * buzz + 0.9f * crack + w);
  }
  AddNoiseBurst(c, n, 0.0f, 0.0003f, 0.01f, 4000, 0.7f, 1.2f);  // the initial snap
  return c;
}

AudioClip Cabinet() {
  // A cabinet door on dry hinges: a long wavering creak, then a soft knock.
  AudioClip c = Blank(1.3f, kEffectRate);
  Noise n(201);
  AddCreak(c, n, 0.0f, 1.0f, 90, 35, 820, 1.0f);
  AddCreak(c, n, 0.1f, 0.6f, 220, 120, 1500, 0.35f);
  AddWoodKnock(c, n, 1.02f, 240, 0.6f);
  return c;
}

AudioClip DoorRattle() {
  // A locked door: the handle jiggled, the bolt knocking against the frame.
  AudioClip c = Blank(0.95f, kEffectRate);
  Noise n(202);
  for (int k = 0; k < 6; ++k) {
    float t = 0.02f + k * 0.13f + 0.02f * n.Bipolar();
    AddNoiseBurst(c, n, t, 0.0003f, 0.003f, n.Range(2600, 3600), 2.0f, 0.8f);
    AddModes(c, t, {{n.Range(1900, 2300), 0.02f, 0.5f}, {n.Range(3900, 4500), 0.012f, 0.3f}}, 0.5f);
    AddWoodKnock(c, n, t + 0.012f, n.Range(140, 180), 0.9f);
    AddThump(c, t + 0.012f, 110, 70, 0.03f, 0.5f);
  }
  return c;
}

AudioClip DoorOpen() {
  // The latch released and a door swinging open on an old hinge.
  AudioClip c = Blank(1.1f, kEffectRate);
  Noise n(203);
  AddLatch(c, n, 0.0f, 0.8f);
  AddCreak(c, n, 0.08f, 0.85f, 60, 130, 560, 0.9f);
  AddCreak(c, n, 0.15f, 0.6f, 150, 260, 1200, 0.3f);
  return c;
}

AudioClip DoorSlam() {
  // A house door: a short creak then a heavy wooden bang with the latch.
  AudioClip c = Blank(1.1f, kEffectRate);
  Noise n(204);
  AddCreak(c, n, 0.0f, 0.28f, 70, 140, 500, 0.5f);
  AddThump(c, 0.3f, 130, 50, 0.12f, 1.0f);
  AddWoodKnock(c, n, 0.3f, 150, 1.0f);
  AddNoiseBurst(c, n, 0.3f, 0.001f, 0.05f, 700, 0.6f, 0.7f);
  AddLatch(c, n, 0.31f, 0.5f);
  AddRoom(c, 1.0f, 0.6f, 0.3f);
  return c;
}

AudioClip DoorShut() {
  // A door pushed to: a dull wooden thud and the latch catching, no creak.
  AudioClip c = Blank(0.7f, kEffectRate);
  Noise n(209);
  AddThump(c, 0.0f, 110, 48, 0.1f, 1.0f);
  AddWoodKnock(c, n, 0.0f, 130, 0.8f);
  AddNoiseBurst(c, n, 0.0f, 0.002f, 0.04f, 450, 0.6f, 0.5f);
  AddLatch(c, n, 0.02f, 0.45f);
  AddRoom(c, 0.8f, 0.5f, 0.25f);
  return c;
}

AudioClip MetalGrate() {
  // An iron grate prised up: grinding metal on metal, then a ringing clank.
  AudioClip c = Blank(1.5f, kEffectRate);
  Noise n(205);
  const float rate = static_cast<float>(c.sampleRate);
  Biquad r1, r2, r3;
  r1.Bandpass(620, 25, rate);
  r2.Bandpass(1710, 30, rate);
  r3.Bandpass(3350, 35, rate);
  OnePole grain;
  grain.SetCutoff(40, rate);
  for (size_t i = 0; i < Samples(0.8f, c.sampleRate); ++i) {
    float t = i / rate;
    float rough = std::max(0.0f, grain.Process(n.Bipolar()) * 6.0f);
    float x = n.Bipolar() * (0.3f + rough);
    float y = r1.Process(x) + 0.8f * r2.Process(x) + 0.5f * r3.Process(x);
    c.samples[i] += Window(t, 0, 0.8f, 0.1f) * y * 1.5f;
  }
  AddMetalStrike(c, n, 0.8f, 310, 0.45f, 1.0f);
  AddThump(c, 0.8f, 150, 80, 0.05f, 0.5f);
  AddMetalStrike(c, n, 0.93f, 330, 0.25f, 0.35f);
  return c;
}

AudioClip SafeClick() {
  // The safe's bolt: tumbler clicks, then a heavy steel clunk.
  AudioClip c = Blank(0.7f, kEffectRate);
  Noise n(206);
  for (int k = 0; k < 3; ++k) {
    AddNoiseBurst(c, n, 0.02f + 0.07f * k, 0.0002f, 0.0015f, 4200, 2.5f, 0.7f);
    AddModes(c, 0.02f + 0.07f * k, {{3100, 0.008f, 0.5f}, {5200, 0.005f, 0.3f}}, 0.4f);
  }
  AddThump(c, 0.26f, 160, 70, 0.05f, 0.9f);
  AddMetalStrike(c, n, 0.26f, 240, 0.12f, 0.6f);
  AddLatch(c, n, 0.27f, 0.6f);
  return c;
}

AudioClip KeypadBeep() {
  // A keypad key: a short clean electronic beep.
  AudioClip c = Blank(0.14f, kEffectRate);
  const float rate = static_cast<float>(c.sampleRate);
  Osc o;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    float s = o.Sine(1320, rate);
    c.samples[i] = Window(t, 0.0f, 0.1f, 0.004f) * (0.8f * s + 0.2f * s * s * s);
  }
  return c;
}

AudioClip CodeChime() {
  // The right code: a bright rising three-note chime.
  AudioClip c = Blank(1.2f, kEffectRate);
  const float notes[] = {76, 80, 83, 88};  // E5 G#5 B5 E6
  for (int k = 0; k < 4; ++k) AddBell(c, 0.11f * k, Midi(notes[k]), 0.35f + 0.1f * k, 1.0f - 0.1f * k);
  return c;
}

AudioClip ElectricalReset() {
  // Power cut at the fuse box: a spark, the relay dropping out, the hum winding down.
  AudioClip c = Blank(1.7f, kEffectRate);
  Noise n(207);
  const float rate = static_cast<float>(c.sampleRate);
  AddCrackle(c, n, 0.0f, 0.18f, 200, 3500, 0.8f);
  AddNoiseBurst(c, n, 0.0f, 0.0003f, 0.02f, 3000, 0.6f, 1.0f);
  AddThump(c, 0.2f, 200, 90, 0.03f, 0.7f);  // the relay
  AddLatch(c, n, 0.2f, 0.7f);
  Osc hum;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    float f = 100.0f * std::max(0.15f, 1.0f - 0.6f * std::max(0.0f, t - 0.2f));
    float env = t < 0.2f ? 0.5f : 0.5f * ExpDecay(t - 0.2f, 0.45f);
    float s = hum.Sine(f, rate);
    c.samples[i] += env * Saturate(s * 1.5f + 0.4f * s * s, 2.0f) * 0.6f;
  }
  return c;
}

AudioClip CarEngine() {
  // A four-cylinder engine idling, as a seamless loop: firing pulses through the
  // exhaust with a little irregularity, plus intake rumble.
  const float firing = 27.0f;  // pulses per second (about 800 rpm)
  const int pulses = 54;
  AudioClip c = Blank(pulses / firing + 0.1f, kMusicRate);
  Noise n(208);
  const float rate = static_cast<float>(c.sampleRate);
  Biquad exhaust, body;
  exhaust.Lowpass(420, 1.4f, rate);
  body.Bandpass(95, 2.0f, rate);
  float next = 0;
  int fired = 0;
  float pulseEnv = 0, pulseGain = 1;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    if (t >= next) {
      ++fired;
      pulseEnv = 1;
      pulseGain = (fired % 4 == 0 ? 1.15f : 1.0f) * (1 + 0.08f * n.Bipolar());
      next += (1.0f / firing) * (1 + 0.04f * n.Bipolar());
    }
    pulseEnv *= std::exp(-1.0f / (0.012f * rate));
    float x = pulseEnv * pulseGain * (0.8f + 0.4f * n.Bipolar());
    c.samples[i] = exhaust.Process(x) * 1.2f + body.Process(x) * 0.8f + 0.03f * n.Bipolar();
  }
  MakeLoop(c, 0.1f);
  return c;
}

AudioClip Drag() {
  // A body dragged across floorboards, as a loop: a rough cloth-and-wood scrape.
  AudioClip c = Blank(2.2f, kEffectRate);
  Noise n(209);
  const float rate = static_cast<float>(c.sampleRate);
  Biquad bp, lp;
  bp.Bandpass(900, 0.8f, rate);
  lp.Lowpass(2500, 0.7f, rate);
  OnePole rough;
  rough.SetCutoff(25, rate);
  for (size_t i = 0; i < c.samples.size(); ++i) {
    float t = i / rate;
    float pull = 0.6f + 0.4f * std::sin(kTwoPi * t / 1.0f);  // two pulls a loop
    float g = 0.4f + std::max(0.0f, rough.Process(n.Bipolar()) * 5.0f);
    c.samples[i] = pull * g * lp.Process(bp.Process(n.Bipolar()));
  }
  AddCreak(c, n, 0.3f, 0.7f, 50, 30, 420, 0.3f);
  MakeLoop(c, 0.2f);
  return c;
}

}  // namespace engine::synth
