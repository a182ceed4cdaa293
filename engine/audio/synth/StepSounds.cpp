// Steps: the player's footsteps and landing, the single steps of a walker
// (an adult in shoes, a dog's paws) on floorboards, ground and stairs, and the
// older loops of someone walking and of the dog trotting.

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
  // Four distinct steps: a firm heel, a light quick step, a board that gives,
  // a flat-footed scuff. Pitch and timing differ, not just the noise.
  AudioClip c = Blank(0.32f, kEffectRate);
  Noise n(100 + static_cast<uint64_t>(variant));
  switch (variant % 4) {
    case 0:
      AddStep(c, n, 0.0f, 205, 1.1f, 1.0f);
      break;
    case 1:
      AddThump(c, 0.0f, 150, 80, 0.02f, 0.5f);
      AddWoodKnock(c, n, 0.0f, 290, 0.5f);
      AddNoiseBurst(c, n, 0.035f, 0.001f, 0.008f, 3200, 1.2f, 0.2f);
      break;
    case 2:
      AddStep(c, n, 0.0f, 180, 1.0f, 0.9f);
      AddCreak(c, n, 0.03f, 0.2f, 70, 110, 520, 0.14f);  // a board that gives a little
      break;
    default:
      AddNoiseBurst(c, n, 0.0f, 0.01f, 0.05f, 900, 0.7f, 0.5f);  // the sole dragged flat
      AddThump(c, 0.02f, 100, 60, 0.04f, 0.7f);
      AddWoodKnock(c, n, 0.025f, 240, 0.35f);
      break;
  }
  return c;
}

namespace {
// A shoe on ground: a soft thud and the crunch of grit and dry leaves.
void AddGroundStep(AudioClip& c, Noise& n, float at, float weight, float tau, float gain) {
  AddThump(c, at, 90 * weight, 45 * weight, tau, 0.7f * gain);
  AddCrackle(c, n, at + 0.005f, 0.09f, 260, n.Range(2200, 3400), 0.35f * gain);
  AddNoiseBurst(c, n, at, 0.004f, 0.04f, n.Range(700, 1100), 0.6f, 0.45f * gain);
  float toe = at + n.Range(0.07f, 0.1f);
  AddCrackle(c, n, toe, 0.06f, 200, n.Range(2500, 4000), 0.25f * gain);
}

// A stair tread: hollow, lower, the riser answering, often a creak.
void AddStairStep(AudioClip& c, Noise& n, float at, float pitch, float weight, float gain, bool creak) {
  AddThump(c, at, 150 * weight, 70 * weight, 0.06f / weight, 0.9f * gain);
  AddWoodKnock(c, n, at, pitch, 0.7f * gain);
  AddModes(c, at + 0.004f, {{pitch * 0.55f, 0.09f, 0.6f}, {pitch * 1.37f, 0.05f, 0.3f}}, 0.4f * gain);
  AddNoiseBurst(c, n, at, 0.001f, 0.012f, 1600, 0.9f, 0.2f * gain);
  if (creak) AddCreak(c, n, at + 0.05f, 0.25f, 50, 80, 430, 0.25f * gain);
}

// A paw: pad, a little weight, claws on hard floors.
void AddPawStep(AudioClip& c, Noise& n, float at, float gain, bool claws) {
  AddThump(c, at, 170, 100, 0.012f, 0.4f * gain);
  AddNoiseBurst(c, n, at, 0.001f, 0.01f, claws ? 700 : 500, 1.0f, 0.35f * gain);
  if (claws) {
    AddNoiseBurst(c, n, at + n.Range(0.004f, 0.02f), 0.0002f, 0.0012f, n.Range(4800, 5600), 2.0f, 0.7f * gain);
    AddNoiseBurst(c, n, at + n.Range(0.02f, 0.04f), 0.0002f, 0.0010f, n.Range(5800, 6600), 2.0f, 0.4f * gain);
  } else {
    AddCrackle(c, n, at + 0.003f, 0.03f, 180, n.Range(1800, 2600), 0.2f * gain);
  }
}
}  // namespace

AudioClip WalkerStep(StepSurface surface, int variant) {
  // One step of an adult in heavy shoes (played at each stride the walker takes).
  AudioClip c = Blank(surface == StepSurface::Stairs ? 0.5f : 0.38f, kEffectRate);
  Noise n(130 + 10 * static_cast<uint64_t>(surface) + static_cast<uint64_t>(variant));
  // Each variant its own heel: weight (the body's thump), board pitch, decay.
  const float pitches[] = {175, 215, 155, 235};
  const float weights[] = {1.25f, 0.95f, 1.5f, 1.1f};
  const float taus[] = {0.04f, 0.028f, 0.06f, 0.034f};
  const int v = variant % 4;
  switch (surface) {
    case StepSurface::Wood:
      AddStep(c, n, 0.0f, pitches[v], weights[v], 1.0f);
      if (v == 1) AddCreak(c, n, 0.04f, 0.22f, 60, 95, 480, 0.16f);
      break;
    case StepSurface::Ground:
      AddGroundStep(c, n, 0.0f, weights[v], taus[v], 1.0f);
      if (v == 2) AddGroundStep(c, n, 0.05f, 0.8f, 0.02f, 0.4f);  // the foot rolling onto a stone
      break;
    case StepSurface::Stairs:
      AddStairStep(c, n, 0.0f, pitches[v] * 0.8f, weights[v], 1.0f, v % 2 == 0);
      break;
  }
  return c;
}

AudioClip PawStep(StepSurface surface, int variant) {
  // One stride of a trotting dog: the diagonal pairs land close together.
  AudioClip c = Blank(0.36f, kEffectRate);
  Noise n(160 + 10 * static_cast<uint64_t>(surface) + static_cast<uint64_t>(variant));
  const bool claws = surface != StepSurface::Ground;
  const float offsets[] = {0.0f, 0.045f + 0.01f * static_cast<float>(variant % 3), 0.19f, 0.235f};
  for (float o : offsets) AddPawStep(c, n, 0.003f + o + 0.008f * n.Bipolar() + 0.008f, n.Range(0.6f, 1.0f), claws);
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
