#include "engine/audio/synth/Master.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::synth {

namespace {

constexpr float kFadeInSeconds = 0.003f;
constexpr float kShortFadeOutSeconds = 0.006f;
constexpr float kLongestTailFade = 0.35f;
// Peaks are kept at or below this (−1 dBFS); louder ones are rounded off.
constexpr float kPeakCeiling = 0.89f;
// The last 30 ms counting as still ringing when this loud against the loudest 30 ms.
constexpr float kRingingRatio = 0.003f;  // −50 dB

double Mean(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += x;
  return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

// First-order high-pass at ~12 Hz: takes out DC and drift, not a bass note.
void RemoveDc(AudioClip& c) {
  const float r = 1.0f - 6.2831853f * 12.0f / static_cast<float>(c.sampleRate);
  float x1 = 0, y1 = 0;
  for (float& s : c.samples) {
    float y = s - x1 + r * y1;
    x1 = s;
    y1 = y;
    s = y;
  }
  double m = Mean(c.samples);
  for (float& s : c.samples) s -= static_cast<float>(m);
}

float WindowRms(const std::vector<float>& s, size_t begin, size_t length) {
  double sum = 0;
  size_t end = std::min(s.size(), begin + length);
  for (size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
  return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
}

// A clip still ringing at its end gets a fade long enough to sound like its
// own decay; a clip that has died away gets a few milliseconds.
void FadeOutTail(AudioClip& c) {
  const size_t n = c.samples.size();
  const size_t win = std::max<size_t>(1, static_cast<size_t>(0.03f * static_cast<float>(c.sampleRate)));
  float loudest = 0;
  for (size_t i = 0; i + win <= n; i += win / 2) loudest = std::max(loudest, WindowRms(c.samples, i, win));
  float last = WindowRms(c.samples, n > win ? n - win : 0, win);
  float seconds = kShortFadeOutSeconds;
  if (loudest > 0 && last > kRingingRatio * loudest)
    seconds = std::min(kLongestTailFade, 0.3f * c.duration());
  size_t len = std::min(n, static_cast<size_t>(seconds * static_cast<float>(c.sampleRate)));
  for (size_t i = 0; i < len; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(len);  // 0 at the very end
    c.samples[n - 1 - i] *= t * t * t;
  }
  if (n) c.samples[n - 1] = 0;
}

void FadeIn(AudioClip& c) {
  size_t len = std::min(c.samples.size(), static_cast<size_t>(kFadeInSeconds * static_cast<float>(c.sampleRate)));
  for (size_t i = 0; i < len; ++i) c.samples[i] *= static_cast<float>(i) / static_cast<float>(len);
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

void Scale(AudioClip& c, double gain) {
  for (float& s : c.samples) s = static_cast<float>(s * gain);
}

// Rounds off the few peaks above the knee so the ceiling is never passed.
void SoftLimit(AudioClip& c) {
  const float knee = 0.7f, room = kPeakCeiling - knee;
  for (float& s : c.samples) {
    float a = std::fabs(s);
    if (a > knee) s = std::copysign(knee + room * std::tanh((a - knee) / room), s);
  }
}

void Level(AudioClip& clip, ClipCategory category) {
  const double target = TargetLoudness(category);
  // Level, round off peaks the level pushed over the ceiling, level again.
  for (int pass = 0; pass < 3; ++pass) {
    double l = Loudness(clip);
    if (!std::isfinite(l)) return;  // silence stays silent
    Scale(clip, std::pow(10.0, (target - l) / 20.0));
    if (Peak(clip.samples) <= kPeakCeiling) return;
    SoftLimit(clip);
  }
  float p = Peak(clip.samples);
  if (p > kPeakCeiling) Scale(clip, kPeakCeiling / p);
}

void RemoveResidualDc(AudioClip& c) {
  // Fades and levelling leave a trace of offset; take it out under a smooth
  // window so the ends stay at silence.
  const size_t n = c.samples.size();
  if (n < 3) return;
  double m = Mean(c.samples), wsum = 0;
  std::vector<float> w(n);
  for (size_t i = 0; i < n; ++i) {
    w[i] = std::sin(3.14159265f * static_cast<float>(i) / static_cast<float>(n - 1));
    w[i] *= w[i];
    wsum += w[i];
  }
  double k = m * static_cast<double>(n) / wsum;
  for (size_t i = 0; i < n; ++i) c.samples[i] -= static_cast<float>(k * w[i]);
}


}  // namespace

float TargetLoudness(ClipCategory c) {
  switch (c) {
    case ClipCategory::Step: return -24.0f;
    case ClipCategory::Impact: return -17.0f;
    case ClipCategory::Door: return -19.0f;
    case ClipCategory::Mechanism: return -20.0f;
    case ClipCategory::Interface: return -22.0f;
    case ClipCategory::Voice: return -18.0f;
    case ClipCategory::Animal: return -18.0f;
    case ClipCategory::Sting: return -16.0f;
    case ClipCategory::Music: return -22.0f;
    case ClipCategory::Ambience: return -28.0f;
  }
  return -20.0f;
}

std::string_view CategoryName(ClipCategory c) {
  switch (c) {
    case ClipCategory::Step: return "step";
    case ClipCategory::Impact: return "impact";
    case ClipCategory::Door: return "door";
    case ClipCategory::Mechanism: return "mechanism";
    case ClipCategory::Interface: return "interface";
    case ClipCategory::Voice: return "voice";
    case ClipCategory::Animal: return "animal";
    case ClipCategory::Sting: return "sting";
    case ClipCategory::Music: return "music";
    case ClipCategory::Ambience: return "ambience";
  }
  return "?";
}

double Loudness(const AudioClip& clip) {
  if (clip.empty() || clip.sampleRate <= 0) return -std::numeric_limits<double>::infinity();
  ebur128_state* st = ebur128_init(1, static_cast<unsigned long>(clip.sampleRate), EBUR128_MODE_I);
  if (!st) return -std::numeric_limits<double>::infinity();
  const std::vector<float> unpacked = clip.packed() ? clip.Floats() : std::vector<float>();
  const std::vector<float>& samples = clip.packed() ? unpacked : clip.samples;
  ebur128_add_frames_float(st, samples.data(), samples.size());
  size_t block = static_cast<size_t>(0.4 * clip.sampleRate) + 1;
  if (samples.size() < block) {
    std::vector<float> pad(block - samples.size(), 0.0f);
    ebur128_add_frames_float(st, pad.data(), pad.size());
  }
  double out = -std::numeric_limits<double>::infinity();
  if (ebur128_loudness_global(st, &out) != EBUR128_SUCCESS) out = -std::numeric_limits<double>::infinity();
  ebur128_destroy(&st);
  return out;
}

double DcOffset(const AudioClip& clip) { return clip.packed() ? Mean(clip.Floats()) : Mean(clip.samples); }


void Master(AudioClip& clip, ClipCategory category, bool loop) {
  if (clip.samples.empty()) return;
  if (loop) {
    double m = Mean(clip.samples);
    for (float& s : clip.samples) s -= static_cast<float>(m);
  } else {
    RemoveDc(clip);
    FadeIn(clip);
    FadeOutTail(clip);
  }
  Level(clip, category);
  if (!loop) RemoveResidualDc(clip);
}

}  // namespace engine::synth
