#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// How long a voice the main thread considers finished may keep sounding on the
// device (its buffered tail) before it is cut.
constexpr float kRingOutSeconds = 0.25f;

// Advances a play position; false once a non-looping clip has run out.
bool Advance(double& time, const AudioClip& clip, bool loop, float dt, float pitch) {
  double length = clip.duration();
  time += static_cast<double>(dt) * std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.0f, 8.0f);
  if (time < length) return true;
  if (!loop || length <= 0) return false;
  time = std::fmod(time, length);
  return true;
}
}  // namespace

AudioSystem::AudioSystem(World& world) : System(world) { ConnectOutput(); }

AudioSystem::~AudioSystem() {
  mixer_.StopAll();
  AudioOutput::Detach(&mixer_);
}

void AudioSystem::ConnectOutput() {
  if (!triedAutoOpen_) {
    triedAutoOpen_ = true;
    if (!AudioOutput::IsOpen() && AudioOutput::ShouldAutoOpen()) AudioOutput::Open();
  }
  if (AudioOutput::IsIdle()) AudioOutput::Attach(&mixer_);
}

std::optional<Listener> AudioSystem::listener() const {
  const Camera* cam = Camera::Active(world());
  if (!cam) return std::nullopt;
  const Transform& t = cam->transform();
  return Listener{t.position(), t.right()};
}

void AudioSystem::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

StereoGain AudioSystem::GainsFor(const AudioSource& s, float volumeScale, const std::optional<Listener>& l) const {
  float v = std::clamp(std::isfinite(s.volume) ? s.volume : 0.0f, 0.0f, 1.0f) * std::max(0.0f, volumeScale) *
            AudioSettings::GroupGain(s.music);
  // With no camera there is nobody to be far from: 3D sources play as 2D.
  if (!s.spatial || !l) return {v, v};
  return SpatialGains(*l, s.transform().position(), s.minDistance, s.maxDistance, v);
}

uint64_t AudioSystem::StartVoice(const AudioSource& s, std::shared_ptr<const AudioClip> clip, bool loop, float scale) {
  VoiceStart v;
  v.clip = std::move(clip);
  v.gain = GainsFor(s, scale, listener());
  v.pitch = s.pitch;
  v.loop = loop;
  return mixer_.Start(v);
}

void AudioSystem::StopVoice(uint64_t voice) {
  if (voice) mixer_.Stop(voice);
}

void AudioSystem::LetRingOut(uint64_t voice) {
  if (voice) lingering_.push_back({voice, kRingOutSeconds});
}

bool AudioSystem::PlayClip(std::string_view name, float volume, bool music) {
  auto clip = ClipLibrary::Get(name);
  if (!clip || clip->samples.empty()) return false;
  float v = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
  float g = v * AudioSettings::GroupGain(music);
  uint64_t id = mixer_.Start({clip, {g, g}, 1.0f, false, 0.0});
  free_.push_back({id, std::move(clip), 0.0, v, music});
  return true;
}

size_t AudioSystem::playingVoiceCount() const {
  size_t n = free_.size();
  for (const AudioSource* s : sources_) n += (s->main_ ? 1 : 0) + s->oneShots_.size();
  return n;
}

void AudioSystem::AdvanceSource(AudioSource& s, float dt, const std::optional<Listener>& l) {
  if (s.main_) {
    s.main_->loop = s.loop;  // read live: a loop can be switched off to let the clip finish
    if (Advance(s.main_->time, *s.main_->clip, s.main_->loop, dt, s.pitch)) {
      mixer_.Set(s.main_->voice, GainsFor(s, 1.0f, l), s.pitch, s.main_->loop);
    } else {
      LetRingOut(s.main_->voice);
      s.main_.reset();
    }
  }
  auto& shots = s.oneShots_;
  for (size_t i = 0; i < shots.size();) {
    if (Advance(shots[i].time, *shots[i].clip, false, dt, s.pitch)) {
      mixer_.Set(shots[i].voice, GainsFor(s, shots[i].volumeScale, l), s.pitch);
      ++i;
    } else {
      LetRingOut(shots[i].voice);
      shots.erase(shots.begin() + static_cast<long>(i));
    }
  }
}

void AudioSystem::LateUpdate() {
  ConnectOutput();
  const float dt = std::max(0.0f, world().time().unscaledDeltaTime);
  const std::optional<Listener> l = listener();
  // A copy: a source never leaves the list while advancing, but stay safe.
  std::vector<AudioSource*> sources = sources_;
  for (AudioSource* s : sources) AdvanceSource(*s, dt, l);

  for (size_t i = 0; i < free_.size();) {
    FreeVoice& f = free_[i];
    if (Advance(f.time, *f.clip, false, dt, 1.0f)) {
      float g = f.volume * AudioSettings::GroupGain(f.music);
      mixer_.Set(f.voice, {g, g}, 1.0f);
      ++i;
    } else {
      LetRingOut(f.voice);
      free_.erase(free_.begin() + static_cast<long>(i));
    }
  }

  for (size_t i = 0; i < lingering_.size();) {
    lingering_[i].remaining -= dt;
    if (lingering_[i].remaining <= 0) {
      mixer_.Stop(lingering_[i].voice);
      lingering_.erase(lingering_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace engine
