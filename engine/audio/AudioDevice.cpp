#include "engine/audio/AudioDevice.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AlInternal.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

constexpr float kCeiling = 0.98f;  // −0.18 dBFS

struct Uploaded {
  std::weak_ptr<const AudioClip> clip;
  ALuint buffer = 0;
  ALuint stereo = 0;  // made when a 2D voice first needs it
  ALuint field = 0;   // made when a quiet 3D voice first needs it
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
  bool atexitRegistered = false;
};

Renderer& R() {
  static Renderer r;
  return r;
}

void Attributes(bool hrtf, ALCint (&attrs)[13]) {
  const ALCint a[13] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                        ALC_FREQUENCY, AudioDevice::kRate, ALC_HRTF_SOFT, hrtf ? ALC_TRUE : ALC_FALSE,
                        ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_MAX_AUXILIARY_SENDS, 1, 0};
  std::memcpy(attrs, a, sizeof a);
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

// Channels of `clip` laid out as the library wants them for `layout`.
std::vector<float> Interleave(const AudioClip& clip, al::Layout layout) {
  if (layout == al::Layout::Mono) return clip.samples;
  const size_t channels = layout == al::Layout::Stereo ? 2 : 3;
  std::vector<float> out(channels * clip.samples.size(), 0.0f);
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    if (layout == al::Layout::Stereo) {
      out[channels * i] = out[channels * i + 1] = clip.samples[i];
    } else {
      // Field: the sound as a wave arriving from straight ahead (W, X; Y is
      // silent); the voice turns the field towards where the sound is.
      out[channels * i] = clip.samples[i] * 0.70710678f;
      out[channels * i + 1] = clip.samples[i];
    }
  }
  return out;
}

ALenum FormatOf(al::Layout layout) {
  switch (layout) {
    case al::Layout::Stereo: return AL_FORMAT_STEREO_FLOAT32;
    case al::Layout::Field: return AL_FORMAT_BFORMAT2D_FLOAT32;
    case al::Layout::Mono: break;
  }
  return AL_FORMAT_MONO_FLOAT32;
}

ALuint Upload(const AudioClip& clip, al::Layout layout) {
  const std::vector<float> data = Interleave(clip, layout);
  ALuint b = 0;
  alGetError();
  alGenBuffers(1, &b);
  alBufferData(b, FormatOf(layout), data.data(), static_cast<ALsizei>(data.size() * sizeof(float)), clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    if (b) alDeleteBuffers(1, &b);
    return 0;
  }
  return b;
}

void Delete(Uploaded& u) {
  if (u.buffer) alDeleteBuffers(1, &u.buffer);
  if (u.stereo) alDeleteBuffers(1, &u.stereo);
  if (u.field) alDeleteBuffers(1, &u.field);
  u.buffer = u.stereo = u.field = 0;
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
  if (!r.context || !clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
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
    it = r.buffers.emplace(clip.get(), Uploaded{clip, 0, 0, 0}).first;
  }
  Uploaded& u = it->second;
  ALuint& b = layout == Layout::Stereo ? u.stereo : layout == Layout::Field ? u.field : u.buffer;
  if (!b) b = Upload(*clip, layout);
  return b;
}

ALuint ReverbSlot() { return R().efx ? R().slot : 0; }
ALuint ReverbEffect() { return R().efx ? R().effect : 0; }
bool HasEfx() { return R().efx; }

}  // namespace al

bool AudioDevice::Start() {
  Renderer& r = R();
  if (r.context) return true;
  if (r.failed) return false;
  setenv("ALSOFT_LOGLEVEL", "0", 0);  // the library's own chatter; failures are told here
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Fail("its loopback device is missing");
    return false;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    Fail("no loopback device");
    return false;
  }
  ALCint attrs[13];
  Attributes(r.hrtf, attrs);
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
  if (!r.atexitRegistered) {
    r.atexitRegistered = true;
    std::atexit([] { AudioDevice::Shutdown(); });
  }
  return true;
}

bool AudioDevice::IsStarted() { return R().context != nullptr; }

void AudioDevice::Shutdown() {
  Renderer& r = R();
  if (!r.context) return;
  ++r.generation;
  r.owner = nullptr;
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
  alcRenderSamplesSOFT(r.device, out, frames);
  // The library's limiter holds the mix at 0 dBFS; this trim puts the ceiling
  // just under it, so even the loudest moment never reaches full scale.
  for (size_t i = 0, n = 2 * static_cast<size_t>(frames); i < n; ++i) out[i] *= kCeiling;
}

void AudioDevice::SetHrtf(bool on) {
  Renderer& r = R();
  if (r.hrtf == on) return;
  r.hrtf = on;
  if (!r.device) return;
  ALCint attrs[13];
  Attributes(on, attrs);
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
