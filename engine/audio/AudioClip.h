#pragma once
// A sound in memory: mono float samples at the clip's own sample rate. The
// mixer resamples every voice to the output rate, so clips can be generated at
// whatever rate suits them (effects at 44.1 kHz, music and room tone lower).

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  float duration() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
  size_t frameCount() const { return samples.size(); }
};

}  // namespace engine
