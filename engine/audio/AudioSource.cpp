/*
 * Turns play and stop requests on a component into voices of the world's AudioSystem. The source
 * keeps one main record and a list of one-shots; AudioSystem moves their clocks on each frame and
 * drops those that run out. The system pointer is set only while the source is active, so requests
 * outside that time start nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource, [](Fields<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip);
  f.Add("volume", &AudioSource::volume);
  f.Add("pitch", &AudioSource::pitch);
  f.Add("loop", &AudioSource::loop);
  f.Add("playOnAwake", &AudioSource::playOnAwake);
  f.Add("spatial", &AudioSource::spatial);
  f.Add("minDistance", &AudioSource::minDistance);
  f.Add("maxDistance", &AudioSource::maxDistance);
  f.Add("music", &AudioSource::music);
});

namespace {
// Unknown clip names are reported once each, not every time they are played.
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> names;
  return names;
}
[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("AudioSource.reported", [] { Reported().clear(); });
}  // namespace

AudioSource::~AudioSource() = default;

// An empty name gives null without a warning. For an unknown one, insert reports true only the
// first time, so two sources asking for the same missing clip log one line until the process state
// is reset.
std::shared_ptr<const AudioClip> AudioSource::Resolve(std::string_view name) {
  if (name.empty()) return nullptr;
  auto c = ClipLibrary::Get(name);
  if (!c && Reported().insert(std::string(name)).second)
    Log::Warn("Audio source on '" + gameObject().name() + "': there is no clip named '" + std::string(name) +
              "' in the clip library; use one of the names the sound test lists.");
  return c;
}

void AudioSource::Play() {
  if (!system_) return;  // inactive or disabled: nothing plays
  // The old voice ends before the new clip is looked up, so an unknown or empty clip leaves the
  // source stopped.
  if (main_) system_->StopVoice(main_->voice);
  main_.reset();
  auto c = Resolve(clip);
  if (!c || c->empty()) return;
  Playing p;
  p.clip = c;
  p.loop = loop;
  p.voice = system_->StartVoice(*this, c, loop, 1.0f, 1.0f);
  main_ = std::move(p);
}

void AudioSource::Stop() {
  if (main_ && system_) system_->StopVoice(main_->voice);
  main_.reset();
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale, float pitchScale) {
  if (!system_) return;
  auto c = Resolve(clipName);
  if (!c || c->empty()) return;
  Playing p;
  p.clip = c;
  p.volumeScale = volumeScale;
  // A pitch scale of 12 becomes 8 and NaN becomes 1; the volume scale is checked later, in
  // AudioSystem::ParamsFor.
  p.pitchScale = std::isfinite(pitchScale) ? std::clamp(pitchScale, 0.0f, 8.0f) : 1.0f;
  p.voice = system_->StartVoice(*this, c, false, volumeScale, p.pitchScale);
  oneShots_.push_back(std::move(p));
}

bool AudioSource::isPlaying() const { return main_.has_value() || !oneShots_.empty(); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->time) : 0.0f; }

void AudioSource::StopAll() {
  Stop();
  if (system_)
    for (auto& p : oneShots_) system_->StopVoice(p.voice);
  oneShots_.clear();
}

void AudioSource::OnBecameActive() {
  // Must be set before Play, which returns at once without a system.
  system_ = &world().GetSystem<AudioSystem>();
  system_->Add(this);
  if (playOnAwake) Play();
}

// Voices are stopped while the system pointer still stands, as StopAll needs it. Clearing it last
// makes a second call, such as the one from OnRemoved, do nothing.
void AudioSource::OnBecameInactive() {
  if (!system_) return;
  StopAll();
  system_->Remove(this);
  system_ = nullptr;
}

void AudioSource::OnRemoved() { OnBecameInactive(); }

}  // namespace engine
