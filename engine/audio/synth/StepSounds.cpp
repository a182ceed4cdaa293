// Steps on wooden floors: the player's footsteps and landing, the loops of an
// opponent walking and of the dog's paws.

#include "engine/audio/synth/Elements.h"
#include "engine/audio/synth/Sounds.h"

namespace engine::synth {

namespace {
// A shoe on a floorboard: heel strike, then the toe; `weight` scales the body.
void AddStep(AudioClip& c, Noise& n, float at, float pitch, float weight, float gain) {
  AddThump(c, at, 120 * weight, 60, 0.03f, 0.8f * gain);
  AddWoodKnock(c, n, at, pitch, 0.55f * gain);
  AddNoiseBurst(c, n, at, 0.001f, 0.015f, 1800, 0.9f, 0.25f * gain);  // sole scuff
  float toe = at + n.Range(0.06f, 0.09f);
  AddWoodKnock(c, n, toe, pitch * 1.15f, 0.25f * gain);
  AddNoiseBurst(c, n, toe, 0.001f, 0.01f, 2500, 1.0f, 0.12f * gain);
}

void AddPaw(AudioClip& c, Noise& n, float at, float gain) {
  AddThump(c, at, 160, 90, 0.012f, 0.4f * gain);
  AddNoiseBurst(c, n, at, 0.001f, 0.01f, 700, 1.0f, 0.35f * gain);
  // Claws ticking on the boards.
  AddNoiseBurst(c, n, at + n.Range(0.004f, 0.02f), 0.0002f, 0.0012f, 5200, 2.0f, 0.7f * gain);
  AddNoiseBurst(c, n, at + n.Range(0.02f, 0.04f), 0.0002f, 0.0010f, 6100, 2.0f, 0.4f * gain);
}
}  // namespace

AudioClip FootstepWood(int variant) {
  AudioClip c = Blank(0.32f, kEffectRate);
  Noise n(100 + static_cast<uint64_t>(variant));
  const float pitches[] = {210, 235, 190, 250, 225, 200};
  AddStep(c, n, 0.0f, pitches[variant % 6], 1.0f, 1.0f);
  if (variant % 4 == 2) AddCreak(c, n, 0.03f, 0.2f, 70, 110, 520, 0.12f);  // a board that gives a little
  return c;
}

AudioClip Land() {
  // Both feet at once after a drop: a heavier, lower thud.
  AudioClip c = Blank(0.45f, kEffectRate);
  Noise n(110);
  AddThump(c, 0.0f, 140, 45, 0.07f, 1.0f);
  AddWoodKnock(c, n, 0.0f, 170, 0.6f);
  AddWoodKnock(c, n, 0.012f, 190, 0.5f);
  AddNoiseBurst(c, n, 0.0f, 0.001f, 0.03f, 1200, 0.7f, 0.4f);
  return c;
}

AudioClip WalkingSteps() {
  // A seamless loop of an adult walking on wood, about two steps a second.
  const float period = 0.52f;
  const int steps = 8;
  AudioClip c = Blank(period * steps + 0.25f, kEffectRate);
  Noise n(111);
  for (int k = 0; k < steps + 1; ++k)
    AddStep(c, n, 0.01f + k * period + 0.015f * n.Bipolar(), n.Range(180, 230), 1.2f, k % 2 ? 0.85f : 1.0f);
  c.samples.resize(Samples(period * steps + 0.25f, c.sampleRate));
  MakeLoop(c, 0.25f);
  return c;
}

AudioClip PawSteps() {
  // A trotting dog: four paws a stride, diagonal pairs close together.
  const float stride = 0.42f;
  const int strides = 6;
  AudioClip c = Blank(stride * strides + 0.2f, kEffectRate);
  Noise n(112);
  const float offsets[] = {0.0f, 0.05f, 0.21f, 0.26f};
  for (int s = 0; s < strides + 1; ++s)
    for (float o : offsets) AddPaw(c, n, 0.005f + s * stride + o + 0.01f * n.Bipolar(), n.Range(0.6f, 1.0f));
  MakeLoop(c, 0.2f);
  return c;
}

}  // namespace engine::synth
