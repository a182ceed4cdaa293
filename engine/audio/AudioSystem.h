#pragma once
// The world's audio: keeps the active sources, advances their playing state
// every frame from the frame time, computes each voice's gains (volume
// settings, distance and pan towards the listener on the active camera) and
// drives the mixer. The mixer is attached to the sound card when there is
// one; with none it still keeps every source's state and mixes into nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Spatial.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // After cameras and scripts have moved things for the frame.
  int order() const override { return 100; }
  void LateUpdate() override;

  Mixer& mixer() { return mixer_; }
  // The listener: the active camera's position and right axis; none without a camera.
  std::optional<Listener> listener() const;
  // Plays a library clip as a 2D interface sound not tied to an object (the
  // sound test list, menus). False for an unknown clip.
  bool PlayClip(std::string_view name, float volume = 1.0f, bool music = false);
  // Sources registered (active and enabled).
  size_t sourceCount() const { return sources_.size(); }
  // Voices that are playing as the main thread sees it.
  size_t playingVoiceCount() const;

  // Gives the device this world's mixer when a device is open and idle (a
  // windowed run opens one by itself). Called at start and every frame, so a
  // device opened later, or reopened, is picked up.
  void ConnectOutput();

 private:
  friend class AudioSource;
  struct FreeVoice {
    uint64_t voice;
    std::shared_ptr<const AudioClip> clip;
    double time;
    float volume;
    bool music;
  };
  struct Linger {
    uint64_t voice;
    float remaining;
  };

  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  uint64_t StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale);
  void StopVoice(uint64_t voice);
  // A voice whose clip ran out on the main thread: let the device finish its tail.
  void LetRingOut(uint64_t voice);
  StereoGain GainsFor(const AudioSource& source, float volumeScale, const std::optional<Listener>& listener) const;
  void AdvanceSource(AudioSource& source, float dt, const std::optional<Listener>& listener);

  Mixer mixer_;
  bool triedAutoOpen_ = false;
  std::vector<AudioSource*> sources_;
  std::vector<FreeVoice> free_;
  std::vector<Linger> lingering_;
};

}  // namespace engine
