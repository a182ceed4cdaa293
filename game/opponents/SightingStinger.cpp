/*
 * Polls three global sight flags each frame and turns them into sound. They fold into one seen or
 * unseen value: its change to seen may strike the stinger, and its current state ramps a level
 * that drives the pulse and the stinger's fade. Start picks up the audio sources first, and a
 * missing one is skipped.
 */
#include "game/opponents/SightingStinger.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/VariblesGlobal.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SightingStinger, [](engine::Fields<SightingStinger>& f) {
  f.Add("fadeInSeconds", &SightingStinger::fadeInSeconds);
  f.Add("fadeOutSeconds", &SightingStinger::fadeOutSeconds);
  f.Add("quietSeconds", &SightingStinger::quietSeconds);
});

bool SightingStinger::Seen() {
  return VariblesGlobal::MaSee == 1 || VariblesGlobal::PaSee == 1 || VariblesGlobal::DogSee == 1;
}

void SightingStinger::Start() {
  auto sources = gameObject().GetComponents<engine::AudioSource>();
  stinger_ = sources.size() > 0 ? sources[0] : nullptr;
  pulse_ = sources.size() > 1 ? sources[1] : nullptr;
  for (auto* s : sources) s->volume = 0;
}

void SightingStinger::Update() {
  const float dt = world().time().deltaTime;
  const bool seen = Seen();
  if (seen && !wasSeen_) {
    // unseenFor_ still holds the spell before this frame, as it is reset further down. It starts
    // at 1e9, so the first sighting strikes.
    if (unseenFor_ >= quietSeconds && stinger_) {
      stinger_->Stop();
      stinger_->Play();
      ++stingers_;
    }
    if (pulse_ && !pulse_->isPlaying()) pulse_->Play();
  }
  unseenFor_ = seen ? 0.0f : unseenFor_ + dt;
  wasSeen_ = seen;
  // Up quickly while seen, down slowly once not.
  float step = seen ? dt / std::max(0.01f, fadeInSeconds) : -dt / std::max(0.01f, fadeOutSeconds);
  // With the default 0.4 s fade-in, a 0.1 s frame adds 0.25, so four frames reach full level.
  level_ = std::clamp(level_ + step, 0.0f, 1.0f);
  if (stinger_) stinger_->volume = stinger_->isPlaying() ? (seen ? 1.0f : level_) : 0.0f;
  if (pulse_) {
    pulse_->volume = level_;
    if (level_ <= 0 && pulse_->isPlaying()) pulse_->Stop();
  }
}

}  // namespace game
