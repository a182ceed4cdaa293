#pragma once
// The voices of one world in the 3D renderer. The audio system starts, moves
// and stops voices from the main thread; once a frame Update brings the
// renderer's sources up to date. A voice is "virtual" while its world is not
// the one being heard (or the renderer is not running): it keeps its state and
// becomes audible, at its current position in the clip, as soon as it is.
//
// 3D voices fall off with the inverse of distance from `minDistance` and fade
// out over the last quarter of the way to `maxDistance` (silent there), lose
// highs to the air with distance, feed the room's reverb and, when `occlusion`
// says something stands between them and the listener, are muffled: quieter
// and darker, with more of the room than of the source heard.
//
// Filtering a voice for each ear (HRTF) is most of the renderer's work, and a
// renderer voice of any kind costs far more than mixing it ourselves, so only
// the loudest few 3D voices get renderer voices with their own filters; the
// quieter ones are mixed into the shared sound field (FieldMix) that the
// renderer filters once for all of them. They keep their direction, level,
// room and muffling, and change over with a short cross-fade as they get
// louder or quieter.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/FieldMix.h"
#include "engine/core/Math.h"

namespace engine {

struct VoiceParams {
  bool spatial = false;
  Vec3 position{};
  float gain = 1;     // 0..1: volume times the player's settings
  float pitch = 1;    // 0..8 (0 holds the voice silent)
  bool loop = false;
  float minDistance = 1, maxDistance = 50;
  float occlusion = 0;  // 0 in the open .. 1 behind a wall
  double time = 0;      // seconds into the clip, as the main thread counts
};

struct ListenerPose {
  Vec3 position{};
  Vec3 forward{0, 0, 1};
  Vec3 up{0, 1, 0};
};

class VoiceBank {
 public:
  // The whole mix is kept this far below full scale before the output
  // limiter, so that loud moments (a catch: a kick, a sting and a laugh at
  // once) stay clean.
  static constexpr float kHeadroom = 0.7f;
  // 3D voices filtered for each ear on their own; the rest share the field.
  static constexpr size_t kNearVoices = 2;

  VoiceBank();
  ~VoiceBank();
  VoiceBank(const VoiceBank&) = delete;
  VoiceBank& operator=(const VoiceBank&) = delete;

  // A new voice (id never 0); 0 for an empty clip.
  uint64_t Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
  void Set(uint64_t id, const VoiceParams& params);
  // The main thread counts the clip as done: the renderer plays what it has left.
  void Finish(uint64_t id);
  // Fades out within a few milliseconds and goes.
  void Stop(uint64_t id);
  void StopAll();
  // Where the listener is; none: 3D voices play as 2D.
  void SetListener(const std::optional<ListenerPose>& pose);

  // Once a frame: claims the renderer if it is free and updates its sources.
  void Update(float dt);

  // While paused every voice holds where it is (a pause menu); new voices
  // wait until the pause ends.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // True while this bank is the one being heard.
  bool heard() const;
  // Voices still sounding (finishing and stopping ones included).
  size_t voiceCount() const { return voices_.size(); }
  // Voices with a renderer source now.
  size_t audibleVoiceCount() const;
  // Of those, the 3D voices panned into the shared field.
  size_t fieldVoiceCount() const;

 private:
  enum class Phase { Playing, Finishing, Stopping };
  enum class Kind {
    Flat,   // 2D: a two-channel copy straight to the ears
    Near,   // 3D, filtered for each ear on its own
    Field,  // 3D, mixed into the shared field
  };
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    Phase phase = Phase::Playing;
    float timer = 0;
    unsigned source = 0;   // its renderer voice (Flat, Near)
    uint64_t field = 0;    // its handle in the shared field (Field)
    bool fresh = true;  // never applied to its source yet
    bool everHeard = false;
    Kind kind = Kind::Near;  // the kind of its source
    Kind wanted = Kind::Near;  // what this frame's ranking asks for
    VoiceParams applied;
  };
  // A source handed over to a new one of another kind, fading out.
  struct Fading {
    unsigned source = 0;
    float timer = 0;
  };
  Voice* Find(uint64_t id);
  bool Realise(Voice& v, std::optional<double> at = std::nullopt);
  // Picks each playing voice's kind for this frame.
  void Rank();
  // Moves a voice to a source of its wanted kind, cross-fading from the old one.
  void ChangeKind(Voice& v);
  void UpdateFading(float dt);
  // The voice's gain at the listener before the renderer's own falloff; 0: inaudible.
  float Loudness(const Voice& v) const;
  // Roughly what reaches the ears: Loudness with the distance falloff.
  float HeardLevel(const Voice& v) const;
  void Apply(Voice& v);
  // A field voice's level, direction and filters as the field mixes them.
  FieldVoiceParams FieldParams(const Voice& v) const;
  void ApplyField(const Voice& v);
  // Whether the voice is sounding in the renderer or the field.
  static bool Live(const Voice& v) { return v.source != 0 || v.field != 0; }
  void DropSource(Voice& v);
  void DropAllSources();

  std::vector<Voice> voices_;
  std::vector<Fading> fading_;
  std::optional<ListenerPose> listener_;
  uint64_t nextId_ = 1;
  unsigned generation_ = 0;
  unsigned filter_ = 0;
  bool owned_ = false;
  bool paused_ = false;
};

}  // namespace engine
