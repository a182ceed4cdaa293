#pragma once
// The quieter 3D voices, mixed on the sound thread into one sound field
// (first-order ambisonics: W, X, Y, Z as the renderer's B-format wants them)
// plus one room send. The renderer plays the field as a single source and
// filters it for the ears once, so a voice in the field costs a resample, a
// gain and four additions a sample instead of a renderer voice of its own.
//
// The main thread starts, updates and fades voices; Mix, on the thread that
// pulls the sound, renders the next block. The field is heard kLeadFrames
// behind the renderer's own voices (the block is queued before the renderer
// mixes it), which Start and Position take into account so a voice moving
// between the two lines up.
//
// Each voice: linear resampling, its gains glide over a block (no zipper
// noise, no click when it starts or fades), and a one-pole low-pass when it
// loses highs (a wall between it and the listener, distance); its room send
// loses them less.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

struct FieldVoiceParams {
  float gain = 0;         // linear, the distance falloff included
  Vec3 direction{0, 0, 1};  // towards the sound from the listener: x right, y up, z ahead (unit or zero)
  float gainHF = 1;       // direct sound's level at 5 kHz relative to the rest (1: unfiltered)
  float send = 0;         // level into the room's reverb
  float sendHF = 1;       // how much of the highs the direct sound lost the room send keeps (1: all)
  float pitch = 1;
  bool loop = false;
  bool held = false;      // paused: silent, keeps its place in the clip
};

class FieldMix {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kLeadFrames = 512;
  static constexpr int kChannels = 4;  // W, X, Y, Z

  // A new voice `seconds` into its clip; returns its handle (0 for an empty
  // clip). `lineUp`: heard at that point now, in step with the renderer's own
  // voices (a voice handed over); else it starts there, a lead late.
  uint64_t Start(std::shared_ptr<const AudioClip> clip, const FieldVoiceParams& params, double seconds,
                 bool lineUp = false);
  void Set(uint64_t handle, const FieldVoiceParams& params);
  // Glides to silence over the next block and goes.
  void Fade(uint64_t handle);
  // Forgets every voice at once; only while nothing can call Mix.
  void Reset();
  // Seconds into its clip as heard now (the field's lead taken off); negative when unknown.
  double Position(uint64_t handle) const;
  // False once a one-shot has played to its end (or the handle is unknown).
  bool Sounding(uint64_t handle) const;
  size_t voiceCount() const;
  // Sound thread: nothing to mix (no voice, none fading out).
  bool idle() const;

  // Sound thread: renders `frames` of the field, interleaved W X Y Z (4 × frames
  // floats), and of the room send (frames floats). Both are overwritten.
  void Mix(int frames, float* field, float* send);

 private:
  struct Shared {
    uint64_t handle = 0;
    std::shared_ptr<const AudioClip> clip;
    FieldVoiceParams params;
    double start = 0;     // clip frames, for a voice not yet mixed
    bool fading = false;
    double position = 0;  // clip frames reached by the last mix
    bool mixed = false;
    bool ended = false;
  };
  struct Voice {
    uint64_t handle = 0;
    std::shared_ptr<const AudioClip> clip;
    FieldVoiceParams params;
    double position = 0;
    bool fading = false;
    bool ended = false;
    float gains[kChannels + 1] = {};  // W X Y Z, send: where the last block ended
    float low = 0;                    // the low-pass's state, in the clip's units
  };
  // Sound thread: takes what the main thread asked for, and gives back where the voices got to.
  void Pull();
  void Push();
  // The clip from the voice's place, resampled to the output rate (silence
  // after a one-shot's end), in the clip's own units; returns what brings them to full scale.
  float Resample(Voice& v, int frames, float* out);
  // Adds the voice to `out`: W, X, Y, Z and the room send, `frames` each, one after the other.
  void Render(Voice& v, int frames, float* out);

  mutable std::mutex mutex_;
  std::vector<Shared> shared_;
  uint64_t next_ = 1;
  // Sound thread only.
  std::vector<Voice> voices_;
  std::vector<float> dry_, wet_, planar_;
};

}  // namespace engine
