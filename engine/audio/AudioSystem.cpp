/*
 * Runs the sound of one world from the main thread. Each LateUpdate takes the active camera as the
 * listener, eases muffling, moves every play position on by the frame time and hands fresh
 * parameters to the voice bank, then updates the bank and the reverb. The clocks kept here decide
 * when a clip has ended, not the device. Sources and zones are held as plain pointers, so they
 * must be removed before they die.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/ReverbZone.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// Muffling follows a wall appearing or going over about this long.
constexpr float kOcclusionEaseSeconds = 0.12f;
// One room's sound turns into the next over this long.
constexpr float kReverbGlideSeconds = 0.6f;

// Advances a play position; false once a non-looping clip has run out.
bool Advance(double& time, const AudioClip& clip, bool loop, float dt, float pitch) {
  double length = clip.duration();
  // Pitch scales the clock: at pitch 2 a frame of 0.02 s moves the position by 0.04 s. At pitch 0
  // it stands still and the clip does not end.
  time += static_cast<double>(dt) * std::clamp(Finite(pitch, 1.0f), 0.0f, 8.0f);
  if (time < length) return true;
  // A clip without length ends even when looping, as fmod by zero would give NaN.
  if (!loop || length <= 0) return false;
  // The overshoot is kept so a loop stays in time: 2.1 s into a 2 s clip becomes 0.1 s.
  time = std::fmod(time, length);
  return true;
}
}  // namespace

AudioSystem::AudioSystem(World& world) : System(world) { ConnectOutput(); }

AudioSystem::~AudioSystem() { voices_.StopAll(); }

void AudioSystem::ConnectOutput() {
  // A window may come up after the world: try once it has.
  if (triedAutoOpen_ || !AudioOutput::ShouldAutoOpen()) return;
  // Set before opening, so a failed attempt is not repeated every frame.
  triedAutoOpen_ = true;
  if (!AudioOutput::IsOpen()) AudioOutput::Open();
}

std::optional<ListenerPose> AudioSystem::listener() const {
  const Camera* cam = Camera::Active(world());
  if (!cam) return std::nullopt;
  const Transform& t = cam->transform();
  return ListenerPose{t.position(), t.forward(), t.up()};
}

void AudioSystem::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::AddZone(ReverbZone* zone) {
  if (std::find(zones_.begin(), zones_.end(), zone) == zones_.end()) zones_.push_back(zone);
}

void AudioSystem::RemoveZone(ReverbZone* zone) { zones_.erase(std::remove(zones_.begin(), zones_.end(), zone), zones_.end()); }

// Gain is volume × scale × group gain: 0.5 × 1 × 0.4 gives 0.2. The scale has no upper limit, so a
// one-shot may exceed the source's own volume. A volume that is not finite gives silence, while
// such a pitch plays at normal speed.
VoiceParams AudioSystem::ParamsFor(const AudioSource& s, float volumeScale, float pitchScale, double time,
                                   bool loop) const {
  VoiceParams p;
  p.gain = std::clamp(Finite(s.volume, 0.0f), 0.0f, 1.0f) * std::max(0.0f, Finite(volumeScale, 0.0f)) *
           AudioSettings::GroupGain(s.music);
  p.pitch = std::clamp(Finite(s.pitch, 1.0f), 0.0f, 8.0f) * std::max(0.0f, Finite(pitchScale, 1.0f));
  p.loop = loop;
  p.time = time;
  p.spatial = s.spatial;
  p.position = s.transform().position();
  p.minDistance = s.minDistance;
  p.maxDistance = s.maxDistance;
  p.occlusion = s.occlusion_;
  return p;
}

uint64_t AudioSystem::StartVoice(const AudioSource& s, std::shared_ptr<const AudioClip> clip, bool loop, float scale,
                                 float pitchScale) {
  // Sources can start between updates, so the listener is refreshed first and the voice does not
  // begin from last frame's pose.
  voices_.SetListener(listener());
  return voices_.Start(std::move(clip), ParamsFor(s, scale, pitchScale, 0.0, loop));
}

void AudioSystem::StopVoice(uint64_t voice) {
  // Zero is the id of a record that never got a voice.
  if (voice) voices_.Stop(voice);
}

bool AudioSystem::PlayClip(std::string_view name, float volume, bool music) {
  auto clip = ClipLibrary::Get(name);
  if (!clip || clip->empty()) return false;
  float v = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f);
  VoiceParams p;
  p.gain = v * AudioSettings::GroupGain(music);
  uint64_t id = voices_.Start(clip, p);
  // The volume is stored without the group gain, which LateUpdate multiplies in anew each frame so
  // that a settings change reaches clips already playing.
  free_.push_back({id, std::move(clip), 0.0, v, music});
  return true;
}

size_t AudioSystem::playingVoiceCount() const {
  size_t n = free_.size();
  for (const AudioSource* s : sources_) n += (s->main_ ? 1 : 0) + s->oneShots_.size();
  return n;
}

float AudioSystem::occlusionOf(const AudioSource& source) const { return source.occlusion_; }

// Moves the muffling towards 1 behind a wall and 0 in the open, by at most dt / 0.12 a frame: at
// 0.03 s that is 0.25, so four frames for the full change. With no listener or no test set, or for
// a 2D or stopped source, it eases back to 0.
void AudioSystem::UpdateOcclusion(AudioSource& s, float dt, const std::optional<ListenerPose>& l) {
  float target = 0;
  if (occlusion_ && l && s.spatial && s.isPlaying()) {
    Vec3 at = s.transform().position();
    if ((at - l->position).Length() < std::max(s.maxDistance, s.minDistance)) {
      ++raysLastFrame_;
      target = occlusion_(l->position, at, s.gameObject()) ? 1.0f : 0.0f;
    } else {
      target = s.occlusion_;  // out of earshot: no ray, keep what it was
    }
  }
  float step = dt / kOcclusionEaseSeconds;
  s.occlusion_ += std::clamp(target - s.occlusion_, -step, step);
}

void AudioSystem::AdvanceSource(AudioSource& s, float dt) {
  if (s.main_) {
    s.main_->loop = s.loop;  // read live: a loop can be switched off to let the clip finish
    if (Advance(s.main_->time, *s.main_->clip, s.main_->loop, dt, s.pitch)) {
      voices_.Set(s.main_->voice, ParamsFor(s, 1.0f, 1.0f, s.main_->time, s.main_->loop));
    } else {
      // A clip that ran out goes through Finish, while one cut short by its source goes through
      // StopVoice.
      voices_.Finish(s.main_->voice);
      s.main_.reset();
    }
  }
  auto& shots = s.oneShots_;
  for (size_t i = 0; i < shots.size();) {
    auto& shot = shots[i];
    if (Advance(shot.time, *shot.clip, false, dt, s.pitch * shot.pitchScale)) {
      voices_.Set(shot.voice, ParamsFor(s, shot.volumeScale, shot.pitchScale, shot.time, false));
      ++i;
    } else {
      voices_.Finish(shot.voice);
      // The next shot slides into this index, so i stays put.
      shots.erase(shots.begin() + static_cast<long>(i));
    }
  }
}

// Of the zones around the listener the smallest wins, so a closet inside a hall is heard as the
// closet; on a tie the one added first stays. Outside every zone the target is the empty name and
// the last wet level is kept.
void AudioSystem::UpdateReverb(float dt, const std::optional<ListenerPose>& l) {
  const ReverbZone* best = nullptr;
  if (l)
    for (const ReverbZone* z : zones_)
      if (z->Contains(l->position) && (!best || z->volume() < best->volume())) best = z;
  std::string target = best && IsReverbPreset(best->preset) ? best->preset : std::string();
  float wet = best ? std::clamp(Finite(best->wet, 1.0f), 0.0f, 1.0f) : reverbWet_;
  if (target != reverbTo_) {
    // A glide has only two ends, so a change midway starts from the nearer one: at blend 0.7 from
    // the room being entered, at 0.3 from the one being left.
    reverbFrom_ = reverbBlend_ >= 0.5f ? reverbTo_ : reverbFrom_;
    reverbTo_ = target;
    reverbBlend_ = 0;
  }
  // Tested before the blend moves, so the frame that reaches 1 is still applied.
  bool changed = reverbBlend_ < 1 || wet != reverbWet_;
  reverbBlend_ = std::min(1.0f, reverbBlend_ + dt / kReverbGlideSeconds);
  reverbWet_ = wet;
  bool heard = voices_.heard();
  // Nothing is applied while the bank is not heard, though the blend runs on; the first heard
  // frame then applies the current state.
  if (heard && (changed || reverbDirty_ || !wasHeard_)) {
    ApplyReverb(reverbFrom_, reverbTo_, reverbBlend_, reverbWet_);
    reverbDirty_ = false;
  }
  wasHeard_ = heard;
}

void AudioSystem::LateUpdate() {
  ConnectOutput();
  // Paused voices hold: so do their clocks.
  const float dt = voices_.paused() ? 0.0f : std::max(0.0f, world().time().unscaledDeltaTime);
  const std::optional<ListenerPose> l = listener();
  voices_.SetListener(l);
  raysLastFrame_ = 0;
  // A copy: a source never leaves the list while advancing, but stay safe.
  std::vector<AudioSource*> sources = sources_;
  for (AudioSource* s : sources) {
    UpdateOcclusion(*s, dt, l);
    AdvanceSource(*s, dt);
  }

  for (size_t i = 0; i < free_.size();) {
    FreeVoice& f = free_[i];
    if (Advance(f.time, *f.clip, false, dt, 1.0f)) {
      VoiceParams p;
      p.gain = f.volume * AudioSettings::GroupGain(f.music);
      p.time = f.time;
      voices_.Set(f.voice, p);
      ++i;
    } else {
      voices_.Finish(f.voice);
      free_.erase(free_.begin() + static_cast<long>(i));
    }
  }
  // Comes after every Set, so the bank works with this frame's parameters, and before
  // UpdateReverb, which asks whether it is heard.
  voices_.Update(dt);
  UpdateReverb(dt, l);
}

}  // namespace engine
