// Impacts and breakage: an item put down, a kick, metal and wood hits,
// a wall breaking, falling doors and boxes, the player's fall.

#include "engine/audio/synth/Elements.h"
#include "engine/audio/synth/Sounds.h"

namespace engine::synth {

AudioClip Put() {
  // An object set down on a wooden table: a soft low thud and a short knock.
  AudioClip c = Blank(0.35f, kEffectRate);
  Noise n(11);
  AddThump(c, 0.0f, 140, 70, 0.045f, 0.9f);
  AddWoodKnock(c, n, 0.0f, 260, 0.5f);
  AddNoiseBurst(c, n, 0.0f, 0.001f, 0.012f, 900, 0.8f, 0.4f);
  AddWoodKnock(c, n, 0.045f, 300, 0.12f);  // a small rebound
  return c;
}

AudioClip Kick() {
  // A foot swung into a body: cloth whoosh, a hard meaty punch, a grunt of air.
  AudioClip c = Blank(0.55f, kEffectRate);
  Noise n(12);
  AddLowNoise(c, n, 0.0f, 0.12f, 1800, 0.35f);
  AddThump(c, 0.1f, 180, 55, 0.06f, 1.0f);
  AddNoiseBurst(c, n, 0.1f, 0.0008f, 0.025f, 1400, 0.7f, 0.8f);
  AddNoiseBurst(c, n, 0.1f, 0.0005f, 0.006f, 4000, 1.0f, 0.5f);
  AddNoiseBurst(c, n, 0.13f, 0.01f, 0.05f, 400, 1.5f, 0.3f);
  return c;
}

AudioClip MetalHit() {
  // A hammer on a steel workbench: a bright clang that rings out.
  AudioClip c = Blank(1.6f, kEffectRate);
  Noise n(13);
  AddMetalStrike(c, n, 0.0f, 420, 0.55f, 1.0f);
  AddThump(c, 0.0f, 220, 150, 0.03f, 0.4f);
  AddMetalStrike(c, n, 0.21f, 425, 0.3f, 0.18f);  // the hammer bouncing
  return c;
}

AudioClip BreakWood() {
  // Planks splitting: fast sharp cracks, splinters, then pieces dropping.
  AudioClip c = Blank(1.3f, kEffectRate);
  Noise n(14);
  AddThump(c, 0.0f, 160, 80, 0.05f, 0.7f);
  for (int k = 0; k < 6; ++k) {
    float t = 0.005f + 0.035f * k + 0.01f * n.Uniform();
    AddNoiseBurst(c, n, t, 0.0003f, 0.008f + 0.01f * n.Uniform(), n.Range(900, 2600), 1.2f, 0.9f - 0.1f * k);
    AddWoodKnock(c, n, t, n.Range(300, 520), 0.5f);
  }
  AddCreak(c, n, 0.02f, 0.22f, 400, 900, 700, 0.25f);
  AddCrackle(c, n, 0.05f, 0.4f, 60, 3000, 0.35f);
  AddDebris(c, n, 0.35f, 0.8f, 9, 350, 800, 0.45f);
  return c;
}

AudioClip WallBreak() {
  // A plaster and brick wall giving way: a heavy blow, a crumbling rush, rubble.
  AudioClip c = Blank(2.2f, kEffectRate);
  Noise n(15);
  AddThump(c, 0.0f, 120, 40, 0.12f, 1.0f);
  AddNoiseBurst(c, n, 0.0f, 0.001f, 0.08f, 700, 0.5f, 0.8f);
  AddLowNoise(c, n, 0.03f, 1.4f, 900, 0.7f);   // the crumble
  AddLowNoise(c, n, 0.0f, 1.8f, 120, 0.9f);    // rumble
  AddCrackle(c, n, 0.05f, 1.2f, 120, 2200, 0.3f);
  AddDebris(c, n, 0.1f, 1.8f, 28, 180, 700, 0.5f);
  AddRoom(c, 1.2f, 0.6f, 0.25f);
  return c;
}

AudioClip Crash() {
  // A door panel falling flat: a scrape, then a big slap onto the floor and rattles.
  AudioClip c = Blank(1.6f, kEffectRate);
  Noise n(16);
  AddCreak(c, n, 0.0f, 0.3f, 60, 140, 300, 0.3f);
  AddThump(c, 0.32f, 110, 45, 0.15f, 1.0f);
  AddNoiseBurst(c, n, 0.32f, 0.001f, 0.07f, 600, 0.5f, 0.9f);
  AddWoodKnock(c, n, 0.32f, 180, 0.8f);
  AddWoodKnock(c, n, 0.46f, 200, 0.4f);
  AddWoodKnock(c, n, 0.53f, 210, 0.25f);
  AddDebris(c, n, 0.36f, 0.9f, 10, 250, 700, 0.3f);
  AddRoom(c, 1.0f, 0.55f, 0.2f);
  return c;
}

AudioClip BoxCrash(int variant) {
  // A car ploughing into a stack of wooden crates.
  AudioClip c = Blank(variant == 0 ? 1.4f : 1.1f, kEffectRate);
  Noise n(variant == 0 ? 17 : 18);
  float big = variant == 0 ? 1.0f : 0.7f;
  AddThump(c, 0.0f, 100, 45, 0.1f, big);
  AddNoiseBurst(c, n, 0.0f, 0.001f, 0.06f, 800, 0.5f, 0.9f * big);
  for (int k = 0; k < 5; ++k) AddWoodKnock(c, n, 0.01f + 0.03f * k * n.Uniform(), n.Range(180, 380), 0.6f);
  AddCrackle(c, n, 0.0f, 0.3f, 80, 2500, 0.4f);
  AddDebris(c, n, 0.1f, variant == 0 ? 1.1f : 0.8f, variant == 0 ? 16 : 10, 200, 650, 0.45f);
  return c;
}

AudioClip DropMe() {
  // The player knocked over: air rushing, a heavy body hitting the floor, a groan of boards.
  AudioClip c = Blank(1.5f, kEffectRate);
  Noise n(19);
  const float rate = static_cast<float>(c.sampleRate);
  Biquad bp;
  for (size_t i = 0; i < Samples(0.55f, c.sampleRate); ++i) {
    float t = i / rate;
    bp.Bandpass(300 + 1500 * t, 1.2f, rate);  // the whoosh rises as the fall speeds up
    c.samples[i] += 0.5f * (t / 0.55f) * bp.Process(n.Bipolar());
  }
  AddThump(c, 0.55f, 90, 38, 0.16f, 1.0f);
  AddNoiseBurst(c, n, 0.55f, 0.002f, 0.05f, 500, 0.6f, 0.8f);
  AddWoodKnock(c, n, 0.55f, 150, 0.6f);
  AddWoodKnock(c, n, 0.66f, 170, 0.3f);  // an arm hitting the floor after the body
  AddCreak(c, n, 0.6f, 0.45f, 40, 20, 260, 0.15f);
  AddRoom(c, 1.0f, 0.5f, 0.2f);
  return c;
}

}  // namespace engine::synth
