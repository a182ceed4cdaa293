#pragma once
// A sound in memory: mono samples at the clip's own sample rate. The mixer
// resamples every voice to the output rate, so clips can be generated at
// whatever rate suits them (effects at 44.1 kHz, music and room tone lower).
//
// A clip is made (generated, mastered) as float `samples`; the clip library
// keeps it packed as 16-bit `pcm` only (Pack), half the memory, the same copy
// the mixer reads and the renderer is given.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // as made; empty once packed
  std::vector<int16_t> pcm;    // as kept: full scale is 32768

  static constexpr float kPcmScale = 1.0f / 32768.0f;

  size_t frameCount() const { return samples.empty() ? pcm.size() : samples.size(); }
  bool empty() const { return frameCount() == 0; }
  float duration() const {
    return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate) : 0.0f;
  }
  bool packed() const { return samples.empty() && !pcm.empty(); }
  // Sample `i` in -1..1, in either form.
  float At(size_t i) const { return samples.empty() ? kPcmScale * pcm[i] : samples[i]; }
  // Every sample in -1..1, in either form (a copy), for measuring a clip.
  std::vector<float> Floats() const;
  // Keeps the clip as 16-bit only: rounds `samples` into `pcm` and frees them.
  void Pack();
};

}  // namespace engine
