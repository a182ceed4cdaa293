#include "engine/audio/AudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

struct Device {
  SDL_AudioDeviceID id = 0;
  bool failed = false;  // tried and failed: don't retry (and re-log) every world
};

Device& Dev() {
  static Device d;
  return d;
}

// The sound libraries under SDL (ALSA's above all) print their own lines to
// stderr while probing a machine without a sound card; the one warning below
// says what matters. Their chatter is kept out of the terminal while opening.
class QuietStderr {
 public:
  QuietStderr() {
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_ = -1;
};

void Callback(void*, Uint8* stream, int bytes) {
  AudioDevice::Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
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
  int status = 0;
  {
    QuietStderr quiet;
    status = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (status != 0) {
    d.failed = true;
    Log::Warn(std::string("No sound: the audio system could not start (") + SDL_GetError() +
              "). The game runs silently; set SDL_AUDIODRIVER to a working driver (for example pulseaudio or alsa) to hear it.");
    return false;
  }
  AudioDevice::Start();
  SDL_AudioSpec want{}, have{};
  want.freq = AudioDevice::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kPeriodFrames;
  want.callback = Callback;
  // No allowed changes: SDL converts to the hardware's format, so the
  // callback always asks for 48 kHz stereo float.
  {
    QuietStderr quiet;
    d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (!d.id) {
    d.failed = true;
    Log::Warn(std::string("No sound: no audio device could be opened (") + SDL_GetError() +
              "). The game runs silently; check the sound card or set SDL_AUDIODRIVER.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(d.id, 0);
  return true;
}

void AudioOutput::Close() {
  Device& d = Dev();
  if (!d.id) return;
  SDL_CloseAudioDevice(d.id);  // waits for the callback to finish
  d.id = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::IsOpen() { return Dev().id != 0; }

int AudioOutput::sampleRate() { return AudioDevice::kRate; }

bool AudioOutput::ShouldAutoOpen() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace engine
