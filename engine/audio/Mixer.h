#pragma once
// The software mixer. The main thread starts, adjusts and stops voices; the
// audio device's callback thread (or a test, directly) calls Render to mix
// them into interleaved stereo float. Voices live in one lock-protected list;
// Render holds the lock only while it mixes one buffer.
//
// A voice plays a clip from a start offset at a pitch (resampled linearly to
// the output rate) with a left and right gain. Gain changes glide over a few
// milliseconds so moving sources and volume fades never click; a stopped voice
// fades out the same way.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct StereoGain {
  float left = 1, right = 1;
};

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  StereoGain gain;
  float pitch = 1;
  bool loop = false;
  double offsetSeconds = 0;
};

class Mixer {
 public:
  static constexpr int kDefaultRate = 48000;
  explicit Mixer(int sampleRate = kDefaultRate);

  int sampleRate() const { return rate_.load(); }
  void SetSampleRate(int rate);

  // Starts a voice; returns its id (never 0). A null or empty clip starts nothing and returns 0.
  uint64_t Start(const VoiceStart& voice);
  // New gains, pitch and looping for a playing voice (ignored once it is stopping).
  void Set(uint64_t id, StereoGain gain, float pitch, bool loop = false);
  void Stop(uint64_t id);
  void StopAll();

  // Mixes `frames` stereo frames into `out` (2 × frames floats), overwriting it.
  void Render(float* out, int frames);

  // Voices still sounding (fading ones included).
  size_t voiceCount() const;

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    float pitch = 1;
    StereoGain gain, target;
    bool loop = false, stopping = false;
  };
  Voice* Find(uint64_t id);
  // Mixes one voice; false once it has finished.
  bool MixVoice(Voice& v, float* out, int frames, int rate);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint64_t nextId_ = 1;
  std::atomic<int> rate_;
};

}  // namespace engine
