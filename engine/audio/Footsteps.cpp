/*
 * Turns an object's horizontal movement into footstep sounds. LateUpdate adds each frame's
 * distance to walked_ and, once a stride is full, calls Step, which asks SurfaceUnderfoot for the
 * floor and plays a one-shot on the object's AudioSource. Start sets the position and random seed
 * this relies on, so LateUpdate runs it first if it has not run yet.
 */
#include "engine/audio/Footsteps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/FloorSurface.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Footsteps, [](Fields<Footsteps>& f) {
  f.Add("clips", &Footsteps::clips);
  f.Add("stride", &Footsteps::stride);
  f.Add("variants", &Footsteps::variants);
  f.Add("pitchJitter", &Footsteps::pitchJitter);
  f.Add("volumeJitter", &Footsteps::volumeJitter);
  f.Add("defaultSurface", &Footsteps::defaultSurface);
  f.Add("teleport", &Footsteps::teleport);
});

namespace {
// How far below the walker's feet a floor still counts.
constexpr float kGroundProbe = 1.5f;

// toupper needs a value in the unsigned char range, hence the cast; a negative char would be
// undefined behaviour.
std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}
}  // namespace

void Footsteps::Start() {
  last_ = transform().position();
  started_ = true;
  walked_ = std::max(0.0f, stride) * 0.5f;  // the first step comes half a stride after setting off
  // Its own generator, seeded once from the world's: a seeded run stays reproducible
  // and each step draws nothing from the world's sequence.
  random_.Seed(world().random().NextSeed() ^ std::hash<std::string>{}(gameObject().name()));
}

std::string Footsteps::SurfaceUnderfoot() const {
  const auto& ground = world().GetSystem<AudioSystem>().groundQuery();
  if (!ground) return defaultSurface;
  // Starting 0.3 above the position keeps a floor level with it below the start of the query.
  GameObject* floor = ground(transform().position() + Vec3{0, 0.3f, 0}, kGroundProbe, gameObject());
  for (Transform* t = floor ? &floor->transform() : nullptr; t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<FloorSurface>()) return s->surface;
  return defaultSurface;
}

void Footsteps::Step(AudioSource& source) {
  const int n = std::max(1, variants);
  int v = random_.Range(0, n);
  // A repeat is moved on by 1 to n - 1 places, short of a full circle: with n = 4 and v = 2 again,
  // the result is 3, 0 or 1.
  if (n > 1 && v == lastVariant_) v = (v + 1 + random_.Range(0, n - 1)) % n;
  lastVariant_ = v;
  std::string name = clips + Capitalised(SurfaceUnderfoot()) + std::to_string(v + 1);
  if (!ClipLibrary::Has(name)) name = clips + Capitalised(defaultSurface) + std::to_string(v + 1);
  float pitch = 1.0f + random_.Range(-1.0f, 1.0f) * std::clamp(pitchJitter, 0.0f, 0.5f);
  float level = 1.0f + random_.Range(-1.0f, 1.0f) * std::clamp(volumeJitter, 0.0f, 0.5f);
  source.PlayOneShot(name, level, pitch);
  lastClip_ = name;
  ++steps_;
}

void Footsteps::LateUpdate() {
  if (!started_) Start();
  Vec3 now = transform().position();
  Vec3 d = now - last_;
  last_ = now;
  float moved = std::sqrt(d.x * d.x + d.z * d.z);
  // last_ has already moved on, so a jump is dropped whole and the next frame measures from the
  // new place.
  if (!std::isfinite(moved) || moved > teleport) return;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source || !(source->volume > 0.0f)) {
    // Standing, attacking, stunned: the next walk starts half a stride in.
    walked_ = std::max(0.0f, stride) * 0.5f;
    return;
  }
  walked_ += moved;
  if (stride <= 0.01f) return;
  if (walked_ >= stride) {
    // The remainder carries over: at stride 0.8, 0.85 walked leaves 0.05. A frame covering several
    // strides still plays one step.
    walked_ = std::fmod(walked_, stride);
    Step(*source);
  }
}

}  // namespace engine
