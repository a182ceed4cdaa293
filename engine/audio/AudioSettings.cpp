/*
 * Keeps the volumes in one process-wide record and turns them into the gain AudioSystem reads for
 * each voice every frame; the headphones switch lives in AudioDevice instead.
 */
#include "engine/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct Volumes {
  float master = 1, music = 1, effects = 1;
};
Volumes& V() {
  static Volumes v;
  return v;
}
// NaN or infinity leaves the earlier value in place, since clamp would let NaN through; 1.5 is
// stored as 1.
void Store(float& field, float value) {
  if (std::isfinite(value)) field = std::clamp(value, 0.0f, 1.0f);
}
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("AudioSettings", [] { V() = Volumes{}; });
}  // namespace

float AudioSettings::master() { return V().master; }
float AudioSettings::music() { return V().music; }
float AudioSettings::effects() { return V().effects; }
void AudioSettings::SetMaster(float v) { Store(V().master, v); }
void AudioSettings::SetMusic(float v) { Store(V().music, v); }
void AudioSettings::SetEffects(float v) { Store(V().effects, v); }
// With master 0.5 and music 0.4, music gets 0.2.
float AudioSettings::GroupGain(bool isMusic) { return V().master * (isMusic ? V().music : V().effects); }
bool AudioSettings::headphones() { return AudioDevice::hrtfRequested(); }
void AudioSettings::SetHeadphones(bool on) { AudioDevice::SetHrtf(on); }

}  // namespace engine
