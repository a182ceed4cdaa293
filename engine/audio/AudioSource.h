#pragma once
// A sound player on an object. `clip` names a clip of the clip library.
// 2D sources (interface sounds, music) play at their volume in both ears; 3D
// (`spatial`) sources are placed around the listener (the active camera): they
// fall off with distance from `minDistance`, are silent from `maxDistance`,
// and are muffled behind walls and heard in the room's reverb. Whether a source is playing and how far into its
// clip it is advance on the main thread with the frame time, so headless runs
// are reproducible; the device only renders what the main thread decided.
//
// Content: {"type": "AudioSource", "clip": "put", "volume": 1, "pitch": 1,
//           "loop": false, "playOnAwake": true, "spatial": true,
//           "minDistance": 1, "maxDistance": 50, "music": false}

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::string clip;          // clip library name
  float volume = 1.0f;       // 0..1 (read every frame: fades work)
  float pitch = 1.0f;        // playback speed, 0..8
  bool loop = false;
  bool playOnAwake = true;   // play whenever the source becomes active
  bool spatial = false;      // 3D: placed around the listener
  float minDistance = 1.0f;  // 3D: full volume up to here, then falls off with 1/distance
  float maxDistance = 50.0f; // 3D: silent from here on
  bool music = false;        // counts against the music volume, else effects

  ~AudioSource() override;

  // Plays `clip` from the start (restarting it if it was playing).
  void Play();
  void Stop();
  // Plays a clip once over whatever is playing, without replacing `clip`,
  // at `volumeScale` times the volume and `pitchScale` times the pitch.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f, float pitchScale = 1.0f);
  // True while the clip or any one-shot is still playing.
  bool isPlaying() const;
  // Seconds into the current clip (0 when stopped).
  float time() const;

 protected:
  void OnBecameActive() override;
  void OnBecameInactive() override;
  void OnRemoved() override;

 private:
  friend class AudioSystem;
  struct Playing {
    uint64_t voice = 0;
    std::shared_ptr<const AudioClip> clip;
    double time = 0;
    bool loop = false;
    float volumeScale = 1;
    float pitchScale = 1;
  };
  std::shared_ptr<const AudioClip> Resolve(std::string_view name);
  void StopAll();

  std::optional<Playing> main_;
  std::vector<Playing> oneShots_;
  AudioSystem* system_ = nullptr;
  float occlusion_ = 0;  // eased by the audio system
};

}  // namespace engine
