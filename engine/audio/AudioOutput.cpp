#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

struct Device {
  SDL_AudioDeviceID id = 0;
  int rate = Mixer::kDefaultRate;
  Mixer* mixer = nullptr;  // read by the callback under the device lock
  bool failed = false;     // tried and failed: don't retry (and re-log) every world
};

Device& Dev() {
  static Device d;
  return d;
}

void Callback(void*, Uint8* stream, int bytes) {
  Device& d = Dev();
  float* out = reinterpret_cast<float*>(stream);
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (d.mixer) d.mixer->Render(out, frames);
  else SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("AudioOutput", [] {
  AudioOutput::Close();
  Dev().failed = false;
});

}  // namespace

bool AudioOutput::Open() {
  Device& d = Dev();
  if (d.id) return true;
  if (d.failed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    d.failed = true;
    Log::Warn(std::string("No sound: the audio system could not start (") + SDL_GetError() +
              "). The game runs silently; set SDL_AUDIODRIVER to a working driver (for example pulseaudio or alsa) to hear it.");
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = Mixer::kDefaultRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = Callback;
  d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!d.id) {
    d.failed = true;
    Log::Warn(std::string("No sound: no audio device could be opened (") + SDL_GetError() +
              "). The game runs silently; check the sound card or set SDL_AUDIODRIVER.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  d.rate = have.freq > 0 ? have.freq : want.freq;
  SDL_PauseAudioDevice(d.id, 0);
  return true;
}

void AudioOutput::Close() {
  Device& d = Dev();
  if (!d.id) return;
  SDL_CloseAudioDevice(d.id);  // waits for the callback to finish
  d.id = 0;
  d.mixer = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::IsOpen() { return Dev().id != 0; }

int AudioOutput::sampleRate() { return Dev().rate; }

void AudioOutput::Attach(Mixer* mixer) {
  Device& d = Dev();
  if (!d.id) return;
  if (mixer) mixer->SetSampleRate(d.rate);
  SDL_LockAudioDevice(d.id);
  d.mixer = mixer;
  SDL_UnlockAudioDevice(d.id);
}

void AudioOutput::Detach(Mixer* mixer) {
  Device& d = Dev();
  if (!d.id || d.mixer != mixer) return;
  SDL_LockAudioDevice(d.id);
  d.mixer = nullptr;
  SDL_UnlockAudioDevice(d.id);
}

bool AudioOutput::IsIdle() {
  Device& d = Dev();
  if (!d.id) return false;
  SDL_LockAudioDevice(d.id);
  bool idle = d.mixer == nullptr;
  SDL_UnlockAudioDevice(d.id);
  return idle;
}

bool AudioOutput::ShouldAutoOpen() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace engine
