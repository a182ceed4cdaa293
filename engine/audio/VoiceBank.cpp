#include "engine/audio/VoiceBank.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AlInternal.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
// A stopped voice's gain reaches 0 in the renderer's next mix; it goes after this.
constexpr float kStopSeconds = 0.05f;
constexpr float kCentre = 0.70710678f;
// A voice that is already near keeps its place against a new one up to this
// much quieter, so two voices of about the same level don't swap every frame.
constexpr float kNearHold = 1.5f;
// A voice first heard this soon after it started plays from its beginning.
constexpr double kLateStartSeconds = 0.1;
// A voice the main thread counts as done may still sound this long (its buffered tail).
constexpr float kFinishSeconds = 0.5f;
// Behind a wall: the direct sound loses this much overall and at high frequencies.
constexpr float kOccludedGain = 0.4f;
constexpr float kOccludedGainHF = 0.1f;
constexpr float kOccludedSendHF = 0.5f;
// The renderer's air absorption at high frequencies, per metre (its default).
constexpr float kAirGainHF = 0.99426f;

// Our world is left-handed (z forward); the renderer's is right-handed.
void ToAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// 1 up to the last quarter of the way to `maxDistance`, then smoothly to 0 there.
float EdgeFade(float distance, float minDistance, float maxDistance) {
  float hi = std::max(maxDistance, minDistance + 0.01f);
  float start = std::max(minDistance, hi * 0.75f);
  if (distance <= start) return 1.0f;
  if (distance >= hi) return 0.0f;
  float t = (hi - distance) / std::max(0.01f, hi - start);
  return t * t * (3 - 2 * t);
}

}  // namespace

VoiceBank::VoiceBank() = default;

VoiceBank::~VoiceBank() {
  DropAllSources();
  if (filter_ && generation_ == AudioDevice::generation() && AudioDevice::IsStarted()) alDeleteFilters(1, &filter_);
  AudioDevice::Release(this);
}

VoiceBank::Voice* VoiceBank::Find(uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

uint64_t VoiceBank::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip || clip->empty() || clip->sampleRate <= 0) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  v.params = params;
  voices_.push_back(std::move(v));
  // Heard from this frame's Update: a voice started and stopped in the same
  // frame (a clip swapped as its object is made) is never heard at all.
  return voices_.back().id;
}

void VoiceBank::Set(uint64_t id, const VoiceParams& params) {
  if (Voice* v = Find(id); v && v->phase == Phase::Playing) v->params = params;
}

void VoiceBank::Finish(uint64_t id) {
  if (Voice* v = Find(id); v && v->phase == Phase::Playing) {
    v->phase = Phase::Finishing;
    v->timer = kFinishSeconds;
  }
}

void VoiceBank::Stop(uint64_t id) {
  if (Voice* v = Find(id); v && v->phase != Phase::Stopping) {
    v->phase = Phase::Stopping;
    v->timer = kStopSeconds;
    v->params.gain = 0;
  }
}

void VoiceBank::StopAll() {
  for (auto& v : voices_) Stop(v.id);
}

void VoiceBank::SetListener(const std::optional<ListenerPose>& pose) { listener_ = pose; }

bool VoiceBank::heard() const { return owned_ && AudioDevice::IsOwnedBy(this); }

size_t VoiceBank::audibleVoiceCount() const {
  size_t n = 0;
  for (const auto& v : voices_) n += Live(v);
  return n;
}

size_t VoiceBank::fieldVoiceCount() const {
  size_t n = 0;
  for (const auto& v : voices_) n += v.field != 0;
  return n;
}

void VoiceBank::DropSource(Voice& v) {
  if (!Live(v)) return;
  if (generation_ == AudioDevice::generation() && AudioDevice::IsStarted()) {
    if (v.source) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
    if (FieldMix* field = AudioDevice::field(); field && v.field) field->Fade(v.field);
  }
  v.source = 0;
  v.field = 0;
  v.fresh = true;
}

void VoiceBank::DropAllSources() {
  for (auto& v : voices_) DropSource(v);
  if (generation_ == AudioDevice::generation() && AudioDevice::IsStarted())
    for (auto& f : fading_) alDeleteSources(1, &f.source);
  fading_.clear();
}

bool VoiceBank::Realise(Voice& v, std::optional<double> from) {
  if (v.phase != Phase::Playing) return false;
  double length = v.clip->duration();
  double at = v.params.loop && length > 0 ? std::fmod(std::max(0.0, v.params.time), length) : v.params.time;
  // A voice heard for the first time within a frame or two of its start
  // begins at its first sample (its attack is the sound), a moment late.
  if (!v.everHeard && v.params.time < kLateStartSeconds) at = 0;
  if (from) at = *from;
  if (at >= length) return false;
  // 2D voices (interface, music, room tone) go straight to the ears on a
  // two-channel copy: no HRTF colouring them, and no HRTF work for them.
  const Kind kind = v.params.spatial && listener_ ? v.wanted : Kind::Flat;
  const bool flat = kind == Kind::Flat;
  const al::Layout layout = flat ? al::Layout::Stereo : al::Layout::Mono;
  if (kind == Kind::Field) {
    FieldMix* field = AudioDevice::field();
    if (!field) return false;
    v.kind = kind;
    // Joining part-way, the field lines the voice up with the renderer's; a
    // fresh start plays its attack, a moment late.
    v.field = field->Start(v.clip, FieldParams(v), at, at > 0);
    v.everHeard = v.field != 0;
    return v.field != 0;
  }
  ALuint buffer = al::BufferFor(v.clip, layout);
  if (!buffer) return false;
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR || !s) return false;  // the renderer's voice limit: stays virtual
  v.source = s;
  v.fresh = true;
  v.everHeard = true;
  v.kind = kind;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  if (flat) alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  Apply(v);
  // Joining a clip part-way: the renderer fades a new voice in by itself, so
  // it does not jump in mid-waveform (a test listens for that).
  if (at > 0) alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(at));
  alSourcePlay(s);
  return true;
}

float VoiceBank::HeardLevel(const Voice& v) const {
  float level = Loudness(v);
  if (!v.params.spatial || !listener_ || level <= 0.0f) return level;
  float minD = std::max(0.05f, Finite(v.params.minDistance, 1.0f));
  float distance = (v.params.position - listener_->position).Length();
  return distance > minD ? level * minD / distance : level;
}

float VoiceBank::Loudness(const Voice& v) const {
  const VoiceParams& p = v.params;
  float gain = std::clamp(Finite(p.gain, 0.0f), 0.0f, 1.0f);
  if (Finite(p.pitch, 1.0f) < 0.01f) return 0.0f;
  if (!p.spatial || !listener_) return gain;
  float minD = std::max(0.05f, Finite(p.minDistance, 1.0f));
  float maxD = std::max(minD + 0.01f, Finite(p.maxDistance, 50.0f));
  return gain * EdgeFade((p.position - listener_->position).Length(), minD, maxD);
}

void VoiceBank::Apply(Voice& v) {
  const VoiceParams& p = v.params;
  const ALuint s = v.source;
  const bool spatial = p.spatial && listener_.has_value();
  float gain = std::clamp(Finite(p.gain, 0.0f), 0.0f, 1.0f);
  float pitch = std::clamp(Finite(p.pitch, 1.0f), 0.0f, 8.0f);
  if (pitch < 0.01f) gain = 0, pitch = 0.01f;  // the renderer cannot hold a voice still
  float minD = std::max(0.05f, Finite(p.minDistance, 1.0f));
  float maxD = std::max(minD + 0.01f, Finite(p.maxDistance, 50.0f));
  const float distance = spatial ? (p.position - listener_->position).Length() : 0.0f;
  if (spatial) gain *= EdgeFade(distance, minD, maxD);
  float occ = std::clamp(Finite(p.occlusion, 0.0f), 0.0f, 1.0f);

  // A flat voice is a centred mono sound on both ears: equal-power, −3 dB each.
  const float sent = v.kind == Kind::Flat ? gain * kCentre : gain;
  if (v.fresh || gain != v.applied.gain) alSourcef(s, AL_GAIN, sent);
  if (v.fresh || pitch != v.applied.pitch) alSourcef(s, AL_PITCH, pitch);
  if (v.fresh || p.loop != v.applied.loop) alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  const bool wasSpatial = !v.fresh && v.applied.spatial;
  if (spatial) {
    ALfloat pos[3];
    ToAl(p.position, pos);
    alSourcefv(s, AL_POSITION, pos);
    if (v.fresh || !wasSpatial || minD != v.applied.minDistance || maxD != v.applied.maxDistance) {
      alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcef(s, AL_REFERENCE_DISTANCE, minD);
      alSourcef(s, AL_MAX_DISTANCE, maxD);
      alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    }
    if (al::HasEfx() && (v.fresh || !wasSpatial || occ != v.applied.occlusion)) {
      if (!filter_) {
        alGenFilters(1, &filter_);
        alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
      }
      alSourcef(s, AL_AIR_ABSORPTION_FACTOR, 1.0f);
      // Filters are copied into the source when set: one object serves every
      // voice. An open voice goes unfiltered (the renderer skips the work).
      if (occ > 0.0f) {
        alFilterf(filter_, AL_LOWPASS_GAIN, 1.0f - (1.0f - kOccludedGain) * occ);
        alFilterf(filter_, AL_LOWPASS_GAINHF, 1.0f - (1.0f - kOccludedGainHF) * occ);
        alSourcei(s, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
        alFilterf(filter_, AL_LOWPASS_GAIN, 1.0f);
        alFilterf(filter_, AL_LOWPASS_GAINHF, 1.0f - (1.0f - kOccludedSendHF) * occ);
      } else {
        alSourcei(s, AL_DIRECT_FILTER, AL_FILTER_NULL);
      }
      alSource3i(s, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(al::ReverbSlot()), 0,
                 occ > 0.0f ? static_cast<ALint>(filter_) : AL_FILTER_NULL);
    }
  } else if (v.fresh || wasSpatial) {
    // Interface sounds and music: in the middle of the head, no room, no falloff.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    if (al::HasEfx()) {
      alSourcef(s, AL_AIR_ABSORPTION_FACTOR, 1.0f);
      alSourcei(s, AL_DIRECT_FILTER, AL_FILTER_NULL);
      alSource3i(s, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }
  }
  v.applied = p;
  v.applied.spatial = spatial;
  v.applied.gain = gain;
  v.applied.pitch = pitch;
  v.applied.minDistance = minD;
  v.applied.maxDistance = maxD;
  v.applied.occlusion = occ;
  v.fresh = false;
}

FieldVoiceParams VoiceBank::FieldParams(const Voice& v) const {
  const VoiceParams& p = v.params;
  FieldVoiceParams f;
  f.pitch = std::clamp(Finite(p.pitch, 1.0f), 0.0f, 8.0f);
  f.loop = p.loop;
  f.held = paused_;
  if (!listener_) return f;
  // Level as the renderer's own voices have it: falloff and the fade at the edge of earshot.
  float level = HeardLevel(v);
  const Vec3 offset = p.position - listener_->position;
  const float distance = offset.Length();
  // Where the sound is, as the listener faces.
  const Vec3 forward = listener_->forward.Normalized(), up = listener_->up.Normalized();
  const Vec3 right = Cross(up, forward).Normalized();
  const Vec3 towards = distance > 1e-4f ? offset * (1.0f / distance) : Vec3{};
  f.direction = {Dot(towards, right), Dot(towards, up), Dot(towards, forward)};
  const float occ = std::clamp(Finite(p.occlusion, 0.0f), 0.0f, 1.0f);
  f.gain = level * (1.0f - (1.0f - kOccludedGain) * occ);
  f.gainHF = (1.0f - (1.0f - kOccludedGainHF) * occ) * std::pow(kAirGainHF, distance);
  f.send = al::HasEfx() ? level : 0.0f;
  f.sendHF = 1.0f - (1.0f - kOccludedSendHF) * occ;
  return f;
}

void VoiceBank::ApplyField(const Voice& v) {
  if (FieldMix* field = AudioDevice::field(); field && v.field) field->Set(v.field, FieldParams(v));
}

void VoiceBank::Rank() {
  std::vector<std::pair<float, Voice*>> spatial;
  for (auto& v : voices_) {
    v.wanted = v.params.spatial && listener_ ? Kind::Near : Kind::Flat;
    if (v.phase != Phase::Playing || v.wanted == Kind::Flat) continue;
    float level = HeardLevel(v);
    if (level <= 0.0f) continue;
    spatial.emplace_back(v.source && v.kind == Kind::Near ? level * kNearHold : level, &v);
  }
  // Without HRTF every voice is a cheap pan already.
  if (spatial.size() <= kNearVoices || !AudioDevice::hrtfActive()) return;
  std::stable_sort(spatial.begin(), spatial.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kNearVoices; i < spatial.size(); ++i) spatial[i].second->wanted = Kind::Field;
}

void VoiceBank::ChangeKind(Voice& v) {
  if (v.kind == Kind::Field) {
    // Out of the field: a renderer voice of its own where the field has got to.
    FieldMix* field = AudioDevice::field();
    const double at = field ? field->Position(v.field) : -1.0;
    if (!field || at < 0 || !field->Sounding(v.field)) {
      DropSource(v);
      Realise(v);
      return;
    }
    const uint64_t old = v.field;
    v.field = 0;
    if (!Realise(v, at)) {
      v.field = old;  // no renderer voice to be had: stays in the field
      v.kind = Kind::Field;
      return;
    }
    field->Fade(old);
    return;
  }
  ALint state = AL_STOPPED;
  ALfloat offset = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
  if (state != AL_PLAYING) {
    DropSource(v);
    Realise(v);
    return;
  }
  const unsigned old = v.source;
  const Kind oldKind = v.kind;
  v.source = 0;
  if (!Realise(v, static_cast<double>(offset))) {
    v.source = old;  // no second source to be had: stays as it is
    v.kind = oldKind;
    return;
  }
  // The new source fades in by itself; the old one fades out over the same mix.
  alSourcef(old, AL_GAIN, 0.0f);
  fading_.push_back({old, kStopSeconds});
}

void VoiceBank::UpdateFading(float dt) {
  for (size_t i = 0; i < fading_.size();) {
    fading_[i].timer -= dt;
    if (fading_[i].timer > 0) {
      ++i;
      continue;
    }
    alSourceStop(fading_[i].source);
    alDeleteSources(1, &fading_[i].source);
    fading_.erase(fading_.begin() + static_cast<long>(i));
  }
}

void VoiceBank::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!owned_ || generation_ != AudioDevice::generation() || !AudioDevice::IsStarted()) return;
  for (auto& f : fading_) alDeleteSources(1, &f.source);  // silent already
  fading_.clear();
  for (auto& v : voices_) {
    if (v.field) ApplyField(v);  // held where it is, or going on
    if (!v.source) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v.source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v.source);
  }
}

void VoiceBank::Update(float dt) {
  dt = std::max(0.0f, Finite(dt, 0.0f));
  if (generation_ != AudioDevice::generation()) {
    // The renderer was shut down: its sources and our filter went with it.
    for (auto& v : voices_) v.source = 0, v.field = 0, v.fresh = true;
    fading_.clear();
    filter_ = 0;
    generation_ = AudioDevice::generation();
  }
  owned_ = AudioDevice::Claim(this);
  if (!owned_) DropAllSources();
  generation_ = AudioDevice::generation();

  if (owned_) {
    ListenerPose l = listener_.value_or(ListenerPose{});
    ALfloat pos[3], orient[6];
    ToAl(l.position, pos);
    ToAl(l.forward, orient);
    ToAl(l.up, orient + 3);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orient);
    alListenerf(AL_GAIN, kHeadroom);
  }
  if (paused_) return;  // every voice holds until the pause ends

  if (owned_) UpdateFading(dt);
  Rank();
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    bool keep = true;
    switch (v.phase) {
      case Phase::Playing:
        // A voice nobody can hear (muted, out of earshot) costs the renderer
        // nothing: it waits virtual and comes back where its clip has got to.
        if (Loudness(v) <= 0.0f) {
          DropSource(v);
        } else if (!Live(v)) {
          if (owned_) Realise(v);
        } else if (v.kind == v.wanted) {
          if (v.field) ApplyField(v);
          else Apply(v);
        } else if ((v.kind == Kind::Flat) != (v.wanted == Kind::Flat)) {
          DropSource(v);  // turned 2D or 3D: heard again next frame on the other kind
        } else {
          ChangeKind(v);  // got louder or quieter than the near few
        }
        break;
      case Phase::Finishing: {
        v.timer -= dt;
        ALint state = AL_STOPPED;
        if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (FieldMix* field = AudioDevice::field(); field && v.field && field->Sounding(v.field)) state = AL_PLAYING;
        keep = state == AL_PLAYING && v.timer > 0;
        if (keep && v.source) Apply(v);
        if (keep && v.field) ApplyField(v);
        break;
      }
      case Phase::Stopping:
        v.timer -= dt;
        keep = Live(v) && v.timer > 0;
        if (keep && v.source) Apply(v);
        if (keep && v.field) ApplyField(v);
        break;
    }
    if (keep) {
      ++i;
    } else {
      DropSource(v);
      voices_.erase(voices_.begin() + static_cast<long>(i));
    }
  }
}

}  // namespace engine
