/*
 * Converts clips between float and 16-bit samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<float> AudioClip::Floats() const {
  if (!samples.empty()) return samples;
  std::vector<float> out(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) out[i] = kPcmScale * pcm[i];
  return out;
}

void AudioClip::Pack() {
  if (samples.empty()) return;
  pcm.resize(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // NaN or infinity has no valid rounding, so it becomes silence.
    const float s = std::isfinite(samples[i]) ? samples[i] : 0.0f;
    // 1.0 scales to 32768, one too many for int16_t, and is held at 32767.
    pcm[i] = static_cast<int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
  }
  std::vector<float>().swap(samples);  // frees the float copy
}

}  // namespace engine
