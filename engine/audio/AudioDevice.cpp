#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AlInternal.h"
#include "engine/audio/FieldMix.h"
#include "engine/audio/HrtfData.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessEnvironment.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

constexpr float kCeiling = 0.98f;  // −0.18 dBFS: even the loudest moment stays under full scale

struct Uploaded {
  std::weak_ptr<const AudioClip> clip;
  ALuint buffer = 0;
  ALuint stereo = 0;  // made when a 2D voice first needs it
};

// The shared field of the quieter 3D voices (FieldMix) streamed into the
// renderer: one four-channel source the renderer turns into ear signals once,
// and one muted source that only feeds the room's reverb.
struct FieldStream {
  FieldMix mix;
  ALuint field = 0, send = 0, mute = 0;
  std::vector<ALuint> spare;  // played-out buffers for the next blocks
  std::vector<float> fieldBlock, sendBlock;
};

struct Renderer {
  std::mutex mutex;  // the device's lifetime against Render on the sound card's thread
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool failed = false;  // tried and failed: don't retry (and re-log) every frame
  bool hrtf = true;
  bool efx = false;
  ALuint slot = 0, effect = 0;
  const void* owner = nullptr;
  unsigned generation = 0;
  std::map<const AudioClip*, Uploaded> buffers;
  FieldStream stream;
  Limiter limiter{kCeiling, AudioDevice::kRate};
  bool atexitRegistered = false;
  ALCint hrtfId = -1;  // the short data set among the library's (-1: its own choice)
};

Renderer& R() {
  static Renderer r;
  return r;
}

using Attrs = ALCint[15];

void Attributes(bool hrtf, ALCint hrtfId, Attrs& attrs) {
  const ALCint a[15] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                        ALC_FREQUENCY, AudioDevice::kRate, ALC_HRTF_SOFT, hrtf ? ALC_TRUE : ALC_FALSE,
                        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 1,
                        hrtfId >= 0 ? ALC_HRTF_ID_SOFT : 0, hrtfId, 0};
  std::memcpy(attrs, a, sizeof a);
}

// Where the library lists the data set called `name`; -1 when it does not.
ALCint HrtfIndex(ALCdevice* device, const std::string& name) {
  if (name.empty()) return -1;
  ALCint count = 0;
  alcGetIntegerv(device, ALC_NUM_HRTF_SPECIFIERS_SOFT, 1, &count);
  for (ALCint i = 0; i < count; ++i) {
    const ALCchar* s = alcGetStringiSOFT(device, ALC_HRTF_SPECIFIER_SOFT, i);
    if (s && name == s) return i;
  }
  return -1;
}

void Fail(const std::string& why) {
  R().failed = true;
  Log::Warn("No sound: the 3D sound renderer (OpenAL Soft) could not start (" + why +
            "). The game runs silently; reinstall the libopenal1 package to hear it.");
}

void CreateReverb(Renderer& r) {
  r.efx = alcIsExtensionPresent(r.device, "ALC_EXT_EFX") == ALC_TRUE;
  if (!r.efx) return;
  alGetError();
  alGenAuxiliaryEffectSlots(1, &r.slot);
  alGenEffects(1, &r.effect);
  alEffecti(r.effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
  if (alGetError() != AL_NO_ERROR) alEffecti(r.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
  alAuxiliaryEffectSlotf(r.slot, AL_EFFECTSLOT_GAIN, 0.0f);  // dry until a room says otherwise
  alAuxiliaryEffectSloti(r.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(r.effect));
  if (alGetError() != AL_NO_ERROR) r.efx = false;
}

// The clip's samples laid out as the library wants them for `layout`: one
// channel, or the same on two.
template <class T>
std::vector<T> Interleave(const std::vector<T>& samples, al::Layout layout) {
  if (layout == al::Layout::Mono) return samples;
  std::vector<T> out(2 * samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[2 * i] = out[2 * i + 1] = samples[i];
  return out;
}

template <class T>
bool BufferData(ALuint b, const AudioClip& clip, const std::vector<T>& samples, al::Layout layout) {
  const bool stereo = layout == al::Layout::Stereo;
  const ALenum format = std::is_same_v<T, int16_t> ? (stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16)
                                                   : (stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32);
  const std::vector<T> data = Interleave(samples, layout);
  alBufferData(b, format, data.data(), static_cast<ALsizei>(data.size() * sizeof(T)), clip.sampleRate);
  return alGetError() == AL_NO_ERROR;
}

// A packed clip goes to the library as 16-bit too: its copy is as small as ours.
ALuint Upload(const AudioClip& clip, al::Layout layout) {
  ALuint b = 0;
  alGetError();
  alGenBuffers(1, &b);
  const bool ok = clip.samples.empty() ? BufferData(b, clip, clip.pcm, layout) : BufferData(b, clip, clip.samples, layout);
  if (!ok) {
    if (b) alDeleteBuffers(1, &b);
    return 0;
  }
  return b;
}

void Delete(Uploaded& u) {
  if (u.buffer) alDeleteBuffers(1, &u.buffer);
  if (u.stereo) alDeleteBuffers(1, &u.stereo);
  u.buffer = u.stereo = 0;
}

// A streaming source in the middle of the listener's head, no falloff.
ALuint StreamSource() {
  ALuint s = 0;
  alGenSources(1, &s);
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0, 0, 0);
  alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  return s;
}

void CreateFieldStream(Renderer& r) {
  FieldStream& f = r.stream;
  alGetError();
  f.field = StreamSource();
  if (r.efx) {
    alSource3i(f.field, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    // The room send: heard only through the reverb.
    f.send = StreamSource();
    alGenFilters(1, &f.mute);
    alFilteri(f.mute, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alFilterf(f.mute, AL_LOWPASS_GAIN, 0.0f);
    alSourcei(f.send, AL_DIRECT_FILTER, static_cast<ALint>(f.mute));
    alSource3i(f.send, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(r.slot), 0, AL_FILTER_NULL);
  }
  if (alGetError() != AL_NO_ERROR) Log::Warn("3D sound: the shared field of the quieter voices could not be set up; they play silently.");
}

void Reclaim(FieldStream& f, ALuint source) {
  if (!source) return;
  ALint done = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &done);
  for (; done > 0; --done) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source, 1, &b);
    if (b) f.spare.push_back(b);
  }
}

void Queue(FieldStream& f, ALuint source, ALenum format, const float* data, int frames, int channels) {
  if (!source) return;
  ALuint b = 0;
  if (!f.spare.empty()) {
    b = f.spare.back();
    f.spare.pop_back();
  } else {
    alGenBuffers(1, &b);
  }
  alBufferData(b, format, data, static_cast<ALsizei>(sizeof(float) * static_cast<size_t>(frames * channels)),
               AudioDevice::kRate);
  alSourceQueueBuffers(source, 1, &b);
}

// Mixes the next `frames` of the field and queues them, a lead ahead of what
// the renderer is about to play, so the stream never runs dry.
void FeedField(FieldStream& f, int frames) {
  if (!f.field) return;
  Reclaim(f, f.field);
  Reclaim(f, f.send);
  ALint state = AL_STOPPED;
  alGetSourcei(f.field, AL_SOURCE_STATE, &state);
  // Nothing in the field (HRTF off, few voices): the stream plays out what it
  // has and stops, costing the renderer nothing until a voice comes.
  if (f.mix.idle()) return;
  const bool restart = state != AL_PLAYING;
  const size_t n = static_cast<size_t>(std::max(frames, FieldMix::kLeadFrames));
  f.fieldBlock.resize(FieldMix::kChannels * n);
  f.sendBlock.resize(n);
  if (restart) {
    const ALuint both[2] = {f.field, f.send};
    alSourceStopv(f.send ? 2 : 1, both);
    Reclaim(f, f.field);
    Reclaim(f, f.send);
    std::fill(f.fieldBlock.begin(), f.fieldBlock.end(), 0.0f);
    std::fill(f.sendBlock.begin(), f.sendBlock.end(), 0.0f);
    Queue(f, f.field, AL_FORMAT_BFORMAT3D_FLOAT32, f.fieldBlock.data(), FieldMix::kLeadFrames, FieldMix::kChannels);
    Queue(f, f.send, AL_FORMAT_MONO_FLOAT32, f.sendBlock.data(), FieldMix::kLeadFrames, 1);
  }
  f.mix.Mix(frames, f.fieldBlock.data(), f.sendBlock.data());
  Queue(f, f.field, AL_FORMAT_BFORMAT3D_FLOAT32, f.fieldBlock.data(), frames, FieldMix::kChannels);
  Queue(f, f.send, AL_FORMAT_MONO_FLOAT32, f.sendBlock.data(), frames, 1);
  if (restart) {
    const ALuint both[2] = {f.field, f.send};
    alSourcePlayv(f.send ? 2 : 1, both);
  }
}

void DeleteFieldStream(FieldStream& f) {
  for (ALuint s : {f.field, f.send}) {
    if (!s) continue;
    alSourceStop(s);
    Reclaim(f, s);
    alDeleteSources(1, &s);
  }
  if (f.mute) alDeleteFilters(1, &f.mute);
  if (!f.spare.empty()) alDeleteBuffers(static_cast<ALsizei>(f.spare.size()), f.spare.data());
  f.spare.clear();
  f.field = f.send = f.mute = 0;
  f.mix.Reset();  // the renderer is locked: no mix is running
}

[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("AudioDevice", [] {
  AudioDevice::Shutdown();
  R().failed = false;
  R().hrtf = true;
});

}  // namespace

namespace al {

ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, Layout layout) {
  Renderer& r = R();
  if (!r.context || !clip || clip->empty() || clip->sampleRate <= 0) return 0;
  auto it = r.buffers.find(clip.get());
  if (it != r.buffers.end() && it->second.clip.lock() != clip) {
    Delete(it->second);  // a new clip at a freed clip's address
    r.buffers.erase(it);
    it = r.buffers.end();
  }
  if (it == r.buffers.end()) {
    // Drop buffers of clips that are gone (a library cache cleared, a test clip).
    for (auto i = r.buffers.begin(); i != r.buffers.end();) {
      if (i->second.clip.expired()) {
        Delete(i->second);
        i = r.buffers.erase(i);
      } else {
        ++i;
      }
    }
    it = r.buffers.emplace(clip.get(), Uploaded{clip, 0, 0}).first;
  }
  Uploaded& u = it->second;
  ALuint& b = layout == Layout::Stereo ? u.stereo : u.buffer;
  if (!b) b = Upload(*clip, layout);
  return b;
}

ALuint ReverbSlot() { return R().efx ? R().slot : 0; }
ALuint ReverbEffect() { return R().efx ? R().effect : 0; }
bool HasEfx() { return R().efx; }

}  // namespace al

void AudioDevice::PrepareLibrary() {
  static const bool prepared = [] {
    ProcessEnvironment::SetForLibraries("ALSOFT_LOGLEVEL", "0");  // its own chatter; failures are told here
    hrtf::Install();
    return true;
  }();
  (void)prepared;
}

bool AudioDevice::Start() {
  Renderer& r = R();
  if (r.context) return true;
  if (r.failed) return false;
  PrepareLibrary();  // before the library reads its configuration
  const std::string hrtfName = hrtf::Install();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Fail("its loopback device is missing");
    return false;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    Fail("no loopback device");
    return false;
  }
  r.hrtfId = HrtfIndex(device, hrtfName);
  Attrs attrs;
  Attributes(r.hrtf, r.hrtfId, attrs);
  if (!alcIsRenderFormatSupportedSOFT(device, kRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    Fail("48 kHz stereo float output is not supported");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Fail("no context");
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    r.device = device;
    r.context = context;
  }
  // Listener-relative positions are in metres; no Doppler (footsteps and voices
  // would wobble with every turn of the head).
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0.0f);
  CreateReverb(r);
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    CreateFieldStream(r);
    r.limiter.Reset();
  }
  if (!r.atexitRegistered) {
    r.atexitRegistered = true;
    std::atexit([] { AudioDevice::Shutdown(); });
  }
  return true;
}

bool AudioDevice::IsStarted() { return R().context != nullptr; }

FieldMix* AudioDevice::field() { return R().context && R().stream.field ? &R().stream.mix : nullptr; }

void AudioDevice::Shutdown() {
  Renderer& r = R();
  if (!r.context) return;
  ++r.generation;
  r.owner = nullptr;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    DeleteFieldStream(r.stream);
  }
  if (r.efx) {
    alDeleteAuxiliaryEffectSlots(1, &r.slot);
    alDeleteEffects(1, &r.effect);
  }
  r.slot = r.effect = 0;
  r.efx = false;
  for (auto& [clip, b] : r.buffers) Delete(b);
  r.buffers.clear();
  std::lock_guard<std::mutex> lock(r.mutex);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(r.context);  // its sources go with it
  alcCloseDevice(r.device);
  r.context = nullptr;
  r.device = nullptr;
}

void AudioDevice::Render(float* out, int frames) {
  if (frames <= 0) return;
  Renderer& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.device) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    return;
  }
  FeedField(r.stream, frames);
  alcRenderSamplesSOFT(r.device, out, frames);
  // Ours rather than the library's limiter: a fifth of the cost, and its
  // ceiling is just under full scale itself.
  r.limiter.Process(out, frames);
}

void AudioDevice::SetHrtf(bool on) {
  Renderer& r = R();
  if (r.hrtf == on) return;
  r.hrtf = on;
  if (!r.device) return;
  Attrs attrs;
  Attributes(on, r.hrtfId, attrs);
  std::lock_guard<std::mutex> lock(r.mutex);
  alcResetDeviceSOFT(r.device, attrs);
}

bool AudioDevice::hrtfRequested() { return R().hrtf; }

bool AudioDevice::hrtfActive() {
  Renderer& r = R();
  if (!r.device) return false;
  ALCint status = ALC_HRTF_DISABLED_SOFT;
  alcGetIntegerv(r.device, ALC_HRTF_SOFT, 1, &status);
  return status == ALC_TRUE;
}

std::string AudioDevice::hrtfDataSet() {
  if (!hrtfActive()) return {};
  const ALCchar* name = alcGetString(R().device, ALC_HRTF_SPECIFIER_SOFT);
  return name ? name : "";
}

bool AudioDevice::Claim(const void* owner) {
  Renderer& r = R();
  if (!r.context && !Start()) return false;
  if (!r.owner) r.owner = owner;
  return r.owner == owner;
}

void AudioDevice::Release(const void* owner) {
  if (R().owner == owner) R().owner = nullptr;
}

bool AudioDevice::IsOwnedBy(const void* owner) { return R().context && R().owner == owner; }

bool AudioDevice::IsClaimed() { return R().owner != nullptr; }

unsigned AudioDevice::generation() { return R().generation; }

}  // namespace engine
