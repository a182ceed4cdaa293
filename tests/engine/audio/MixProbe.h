#pragma once
// What the renderer mixed: renders the loopback device directly (no sound
// card) and measures the result.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace mixprobe {

// `frames` stereo frames of the mix, interleaved.
inline std::vector<float> Render(int frames) {
  std::vector<float> buf(2 * static_cast<size_t>(frames));
  engine::AudioDevice::Render(buf.data(), frames);
  return buf;
}

struct Level {
  float left = 0, right = 0;
  float both() const { return std::sqrt(0.5f * (left * left + right * right)); }
};

// RMS of each channel, after an optional high-pass at `aboveHz` (second
// order, run twice: a steep enough band split for level comparisons).
inline Level Rms(const std::vector<float>& buf, float aboveHz = 0, int rate = engine::AudioDevice::kRate) {
  Level out;
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<float> x;
    for (size_t i = static_cast<size_t>(ch); i < buf.size(); i += 2) x.push_back(buf[i]);
    if (aboveHz > 0) {
      for (int pass = 0; pass < 2; ++pass) {
        float w = 6.2831853f * aboveHz / static_cast<float>(rate), cw = std::cos(w), al = std::sin(w) / (2 * 0.7071f);
        float a0 = 1 + al, b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = b0, a1 = -2 * cw / a0, a2 = (1 - al) / a0;
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : x) {
          float y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
          x2 = x1, x1 = s, y2 = y1, y1 = y;
          s = y;
        }
      }
    }
    double sum = 0;
    for (float s : x) sum += static_cast<double>(s) * s;
    (ch ? out.right : out.left) = x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
  }
  return out;
}

inline float Peak(const std::vector<float>& buf) {
  float p = 0;
  for (float s : buf) p = std::max(p, std::fabs(s));
  return p;
}

inline float Db(float ratio) { return 20.0f * std::log10(std::max(ratio, 1e-9f)); }

}  // namespace mixprobe
