#pragma once
// The world's audio: keeps the active sources, advances their playing state
// every frame from the frame time, and hands each voice to the 3D renderer
// with its place, gain and how muffled it is. The listener is the active
// camera. The room's reverb follows the ReverbZone the listener stands in.
//
// Walls: the audio system knows no geometry. Whoever owns it (the application,
// a test) may give it an occlusion query — "is something solid between these
// two points?" — and then every audible 3D source is tested once a frame and
// muffled, eased over a few frames, while it is blocked. A ground query ("what
// is under this point?") serves footsteps that pick their clips by surface.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceBank.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class GameObject;
class ReverbZone;

class AudioSystem : public System {
 public:
  // True when something solid lies between `from` (the listener) and `to`
  // (a source on `source`'s object).
  using OcclusionQuery = std::function<bool(Vec3 from, Vec3 to, const GameObject& source)>;
  // The object straight below `from` within `maxDistance`, or null.
  using GroundQuery = std::function<GameObject*(Vec3 from, float maxDistance, const GameObject& walker)>;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // After cameras and scripts have moved things for the frame.
  int order() const override { return 100; }
  void LateUpdate() override;

  VoiceBank& voices() { return voices_; }
  // The listener: the active camera; none without a camera.
  std::optional<ListenerPose> listener() const;
  // Plays a library clip as a 2D interface sound not tied to an object (the
  // sound test list, menus). False for an unknown clip.
  bool PlayClip(std::string_view name, float volume = 1.0f, bool music = false);
  // Sources registered (active and enabled).
  size_t sourceCount() const { return sources_.size(); }
  // Voices that are playing as the main thread sees it.
  size_t playingVoiceCount() const;

  // Opens the sound card by itself in a windowed run (once, when the window is up).
  void ConnectOutput();

  void SetOcclusionQuery(OcclusionQuery query) { occlusion_ = std::move(query); }
  const OcclusionQuery& occlusionQuery() const { return occlusion_; }
  void SetGroundQuery(GroundQuery query) { ground_ = std::move(query); }
  const GroundQuery& groundQuery() const { return ground_; }
  // How muffled the source is now, 0 (open) .. 1 (behind a wall).
  float occlusionOf(const AudioSource& source) const;
  // Occlusion rays cast in the last frame.
  int occlusionRaysLastFrame() const { return raysLastFrame_; }

  // The room the listener is in ("" outside every zone).
  const std::string& reverbPreset() const { return reverbTo_; }

  // Zones register themselves while active.
  void AddZone(ReverbZone* zone);
  void RemoveZone(ReverbZone* zone);

 private:
  friend class AudioSource;
  struct FreeVoice {
    uint64_t voice;
    std::shared_ptr<const AudioClip> clip;
    double time;
    float volume;
    bool music;
  };

  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  uint64_t StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale,
                      float pitchScale);
  void StopVoice(uint64_t voice);
  VoiceParams ParamsFor(const AudioSource& source, float volumeScale, float pitchScale, double time, bool loop) const;
  void AdvanceSource(AudioSource& source, float dt);
  void UpdateOcclusion(AudioSource& source, float dt, const std::optional<ListenerPose>& l);
  void UpdateReverb(float dt, const std::optional<ListenerPose>& l);

  VoiceBank voices_;
  bool triedAutoOpen_ = false;
  std::vector<AudioSource*> sources_;
  std::vector<FreeVoice> free_;
  std::vector<ReverbZone*> zones_;
  OcclusionQuery occlusion_;
  GroundQuery ground_;
  int raysLastFrame_ = 0;
  std::string reverbFrom_, reverbTo_;
  float reverbBlend_ = 1, reverbWet_ = 0;
  bool reverbDirty_ = true;
  bool wasHeard_ = false;
};

}  // namespace engine
