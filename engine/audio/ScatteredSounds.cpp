/*
 * Counts down a random wait while there are clips. When it runs out, the object moves to a random
 * point of the box and its AudioSource plays a random clip. Start has to run first: it fixes the
 * box's centre, seeds the generator and draws the first wait.
 */
#include "engine/audio/ScatteredSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScatteredSounds, [](Fields<ScatteredSounds>& f) {
  f.Add("clips", &ScatteredSounds::clips);
  f.Add("size", &ScatteredSounds::size);
  f.Add("intervalMin", &ScatteredSounds::intervalMin);
  f.Add("intervalMax", &ScatteredSounds::intervalMax);
  f.Add("volumeMin", &ScatteredSounds::volumeMin);
  f.Add("volumeMax", &ScatteredSounds::volumeMax);
  f.Add("pitchJitter", &ScatteredSounds::pitchJitter);
});

float ScatteredSounds::NextWait() {
  // The 0.1 s floor keeps the wait above zero, and a maximum below the minimum is raised to it: 6
  // and 2 wait 6.
  float lo = std::max(0.1f, std::isfinite(intervalMin) ? intervalMin : 1.0f);
  float hi = std::max(lo, std::isfinite(intervalMax) ? intervalMax : lo);
  return random_.Range(lo, hi);
}

void ScatteredSounds::Start() {
  // Kept because Update moves the object itself; centring on its current position would let the
  // box drift.
  centre_ = transform().position();
  // Its own generator, seeded once from the world's: a seeded run stays reproducible
  // and each sound draws nothing from the world's sequence.
  random_.Seed(world().random().NextSeed() ^ std::hash<std::string>{}(gameObject().name()));
  wait_ = NextWait();
}

void ScatteredSounds::Update() {
  if (clips.empty()) return;
  wait_ -= world().time().deltaTime;
  if (wait_ > 0) return;
  wait_ = NextWait();
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) return;
  int n = static_cast<int>(clips.size());
  int k = random_.Range(0, n);
  // A repeat steps on by 1 to n - 1 places, never back to itself: with n = 3, k = 2 becomes 0 or
  // 1.
  if (n > 1 && k == lastClip_) k = (k + 1 + random_.Range(0, n - 1)) % n;
  lastClip_ = k;
  Vec3 half = size * 0.5f;
  lastPoint_ = centre_ + Vec3{random_.Range(-half.x, half.x), random_.Range(-half.y, half.y),
                              random_.Range(-half.z, half.z)};
  transform().SetPosition(lastPoint_);
  float level = random_.Range(std::min(volumeMin, volumeMax), std::max(volumeMin, volumeMax));
  float pitch = 1.0f + random_.Range(-1.0f, 1.0f) * std::clamp(pitchJitter, 0.0f, 0.5f);
  source->PlayOneShot(clips[static_cast<size_t>(k)], level, pitch);
  ++played_;
}

}  // namespace engine
