#include "engine/audio/FieldMix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

// Four floats handled as one: four frames of a channel at a time.
using Quad = float __attribute__((vector_size(16)));

constexpr float kCentre = 0.70710678f;  // W carries the sound 3 dB down (FuMa)
constexpr float kHFReference = 5000.0f;

// Clip frames the field advances per output frame.
double Step(const AudioClip& clip, float pitch) {
  return static_cast<double>(std::clamp(Finite(pitch, 1.0f), 0.0f, 8.0f)) * clip.sampleRate / FieldMix::kRate;
}

// Highs lost by less than this (a voice a few metres off in the open) are not worth the filter.
constexpr float kUnfilteredHF = 0.9f;

// The one-pole low-pass coefficient whose level at 5 kHz is `gainHF` (1: none).
float LowPassCoefficient(float gainHF) {
  gainHF = Finite(gainHF, 1.0f);
  if (gainHF >= kUnfilteredHF) return 1.0f;
  gainHF = std::max(gainHF, 0.01f);
  float cutoff = kHFReference / std::sqrt(1.0f / (gainHF * gainHF) - 1.0f);
  return 1.0f - std::exp(-6.2831853f * cutoff / static_cast<float>(FieldMix::kRate));
}

// Muffles `dry` in place with a one-pole low-pass (`state` carries over
// blocks) and makes the room send from it: `sendHF` of the highs the low-pass
// took away are put back, so the room is darkened less than the direct sound.
void Muffle(float* __restrict dry, float* __restrict wet, int frames, float coefficient, float sendHF, float& state) {
  float y = state;
  for (int i = 0; i < frames; ++i) {
    const float x = dry[i];
    y += coefficient * (x - y);
    dry[i] = y;
    wet[i] = y + sendHF * (x - y);
  }
  state = y;
}

Quad Load(const float* p) {
  Quad q;
  std::memcpy(&q, p, sizeof q);
  return q;
}

void Store(float* p, Quad q) { std::memcpy(p, &q, sizeof q); }

// Adds `dry` to the four channels of the field and `wet` to the room send
// (`out`: five channels of `frames` each, one after the other), each gain
// gliding from `from` to `to` over the block. Four frames at a time: every
// channel's gain is a run of four.
void Spread(const float* __restrict dry, const float* __restrict wet, int frames, float* __restrict out,
            const float (&from)[FieldMix::kChannels + 1], const float (&to)[FieldMix::kChannels + 1]) {
  constexpr int kOut = FieldMix::kChannels + 1;
  const size_t n = static_cast<size_t>(frames);
  float step[kOut];
  Quad gain[kOut], ahead[kOut];
  for (int c = 0; c < kOut; ++c) {
    step[c] = (to[c] - from[c]) / static_cast<float>(frames);
    gain[c] = Quad{0, 1, 2, 3} * step[c] + from[c];
    ahead[c] = Quad{} + 4 * step[c];
  }
  int i = 0;
  for (; i + 4 <= frames; i += 4) {
    const Quad x = Load(dry + i), w = Load(wet + i);
    for (int c = 0; c < kOut; ++c) {
      float* o = out + static_cast<size_t>(c) * n + static_cast<size_t>(i);
      Store(o, Load(o) + (c < FieldMix::kChannels ? x : w) * gain[c]);
      gain[c] += ahead[c];
    }
  }
  for (; i < frames; ++i)
    for (int c = 0; c < kOut; ++c)
      out[static_cast<size_t>(c) * n + static_cast<size_t>(i)] +=
          (c < FieldMix::kChannels ? dry[i] : wet[i]) * (from[c] + step[c] * static_cast<float>(i));
}

// Where a voice is in its clip, for the resampler.
struct Cursor {
  double position;  // clip frames
  bool loop;
  bool ended;       // a one-shot ran out
};

// Sample `i` of a clip's data, in the data's own units (the caller scales).
inline float Value(const float* data, size_t i) { return data[i]; }
inline float Value(const int16_t* data, size_t i) { return static_cast<float>(data[i]); }

using Ints = int32_t __attribute__((vector_size(16)));
using Words = uint32_t __attribute__((vector_size(16)));

// Linear resampling of 16-bit data, four frames at a time, for as many whole
// fours as `run` holds: `at` is the place (32.32 fixed point) from `base` and
// moves on by `by` a frame. Every frame's two neighbours are inside the data.
// Returns the frames made.
int RunOf16Bit(const int16_t* base, uint64_t& at, uint64_t by, int run, float* out) {
  static_assert(std::endian::native == std::endian::little, "two neighbours are read as one 32-bit word");
  // The fraction is the place's low 32 bits: adding to it wraps as the place moves on.
  Words fraction = Words{0, 1, 2, 3} * static_cast<uint32_t>(by) + static_cast<uint32_t>(at);
  const uint32_t ahead = static_cast<uint32_t>(4 * by);
  int r = 0;
  for (; r + 4 <= run; r += 4) {
    int32_t words[4];
    for (int j = 0; j < 4; ++j, at += by) std::memcpy(&words[j], base + (at >> 32), sizeof(int32_t));
    Ints pair;
    std::memcpy(&pair, words, sizeof pair);
    const Quad a = __builtin_convertvector((pair << 16) >> 16, Quad);  // the sample before (low half)
    const Quad b = __builtin_convertvector(pair >> 16, Quad);          // and after
    const Quad f = __builtin_convertvector(Ints(fraction >> 8), Quad) * (1.0f / 16777216.0f);
    Store(out + r, a + f * (b - a));
    fraction += ahead;
  }
  return r;
}

// Linear resampling of `length` samples of clip data from the cursor on, `step`
// clip frames per output frame, in the data's own units; returns how many
// frames were made (fewer when a one-shot ends).
template <class T>
int ResampleFrom(const T* data, size_t length, double step, Cursor& c, int frames, float* out) {
  const double last = static_cast<double>(length - 1);
  double position = c.position;
  int i = 0;
  while (i < frames && step > 0) {
    if (position >= static_cast<double>(length)) {
      if (!c.loop) {
        c.ended = true;
        break;
      }
      position = std::fmod(position, static_cast<double>(length));
    }
    if (position < last) {
      // A run of frames with both neighbours inside the clip.
      // Fixed point (32.32) inside the run: cheaper than a double each frame.
      const int run = std::min(frames - i, static_cast<int>(std::ceil((last - position) / step)));
      const double whole = std::floor(position);
      uint64_t at = static_cast<uint64_t>((position - whole) * 4294967296.0);
      const uint64_t by = static_cast<uint64_t>(step * 4294967296.0);
      const T* base = data + static_cast<size_t>(whole);
      int r = 0;
      if constexpr (std::is_same_v<T, int16_t>) r = RunOf16Bit(base, at, by, run, out + i);
      i += r;
      for (; r < run; ++r, ++i, at += by) {
        const size_t k = static_cast<size_t>(at >> 32);
        const float f = static_cast<float>(static_cast<uint32_t>(at)) * (1.0f / 4294967296.0f);
        const float a = Value(base, k), b = Value(base, k + 1);
        out[i] = a + f * (b - a);
      }
      position = whole + static_cast<double>(at) / 4294967296.0;
    } else {
      // Between the last sample and the first again (a loop) or silence.
      const float f = static_cast<float>(position - last);
      const float end = Value(data, length - 1);
      const float next = c.loop ? Value(data, 0) : 0.0f;
      out[i++] = end + f * (next - end);
      position += step;
    }
  }
  c.position = position;
  return i;
}

}  // namespace

uint64_t FieldMix::Start(std::shared_ptr<const AudioClip> clip, const FieldVoiceParams& params, double seconds,
                         bool lineUp) {
  if (!clip || clip->empty() || clip->sampleRate <= 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  Shared s;
  s.handle = next_++;
  // What plays now is heard a lead later: lined up, it starts that much further in.
  s.start = std::max(0.0, (std::isfinite(seconds) ? seconds : 0.0) * static_cast<double>(clip->sampleRate) +
                              (lineUp ? kLeadFrames * Step(*clip, params.pitch) : 0.0));
  s.position = s.start;
  s.clip = std::move(clip);
  s.params = params;
  shared_.push_back(std::move(s));
  return shared_.back().handle;
}

void FieldMix::Set(uint64_t handle, const FieldVoiceParams& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& s : shared_)
    if (s.handle == handle) s.params = params;
}

void FieldMix::Fade(uint64_t handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& s : shared_)
    if (s.handle == handle) s.fading = true;
  // Never heard (nothing pulls the sound, or not yet): nothing to fade.
  std::erase_if(shared_, [](const Shared& s) { return s.fading && !s.mixed; });
}

void FieldMix::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  shared_.clear();
  voices_.clear();
}

double FieldMix::Position(uint64_t handle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& s : shared_) {
    if (s.handle != handle) continue;
    const double length = static_cast<double>(s.clip->frameCount());
    double frames = s.position - kLeadFrames * Step(*s.clip, s.params.pitch);
    if (s.params.loop && length > 0) frames = std::fmod(std::fmod(frames, length) + length, length);
    return std::clamp(frames, 0.0, length) / s.clip->sampleRate;
  }
  return -1.0;
}

bool FieldMix::Sounding(uint64_t handle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& s : shared_)
    if (s.handle == handle) return !s.ended;
  return false;
}

bool FieldMix::idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shared_.empty() && voices_.empty();
}

size_t FieldMix::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shared_.size();
}

void FieldMix::Pull() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& s : shared_) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.handle == s.handle; });
    if (it == voices_.end()) {
      if (s.mixed || s.ended || s.fading) continue;  // played out, or gone before it was heard
      s.mixed = true;
      Voice v;
      v.handle = s.handle;
      v.clip = s.clip;
      v.position = s.start;
      voices_.push_back(std::move(v));
      it = voices_.end() - 1;
    }
    it->params = s.params;
    it->fading = it->fading || s.fading;
  }
}

void FieldMix::Push() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& s : shared_) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.handle == s.handle; });
    if (it == voices_.end()) continue;
    s.position = it->position;
    s.ended = s.ended || it->ended;
  }
  // A faded voice has reached silence in this block; a one-shot has played out.
  std::erase_if(voices_, [](const Voice& v) { return v.ended || v.fading; });
  std::erase_if(shared_, [this](const Shared& s) {
    return s.fading && std::none_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.handle == s.handle; });
  });
}

float FieldMix::Resample(Voice& v, int frames, float* out) {
  const AudioClip& clip = *v.clip;
  const double step = Step(clip, v.params.pitch);
  Cursor c{v.position, v.params.loop, false};
  const int done = clip.samples.empty() ? ResampleFrom(clip.pcm.data(), clip.pcm.size(), step, c, frames, out)
                                        : ResampleFrom(clip.samples.data(), clip.samples.size(), step, c, frames, out);
  v.position = c.position;
  v.ended = v.ended || c.ended;
  std::fill(out + done, out + frames, 0.0f);
  return clip.samples.empty() ? AudioClip::kPcmScale : 1.0f;
}

void FieldMix::Render(Voice& v, int frames, float* out) {
  const FieldVoiceParams& p = v.params;
  const bool silent = v.fading || p.held;
  float target[kChannels + 1] = {};
  if (!silent) {
    float g = std::clamp(Finite(p.gain, 0.0f), 0.0f, 1.0f);
    Vec3 d = p.direction;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) d = {};
    // The renderer's field: X ahead, Y to the left, Z up.
    target[0] = g * kCentre;
    target[1] = g * d.z;
    target[2] = -g * d.x;
    target[3] = g * d.y;
    target[4] = std::clamp(Finite(p.send, 0.0f), 0.0f, 1.0f);
  }
  bool quiet = true;
  for (int c = 0; c <= kChannels; ++c) quiet = quiet && v.gains[c] == 0.0f && target[c] == 0.0f;
  if (quiet && p.held) return;  // paused: holds its place

  float* dry = dry_.data();
  const float unit = Resample(v, frames, dry);
  if (quiet) return;  // nothing to hear: only its place in the clip moves on

  // Highs lost (a wall, distance): the direct sound is muffled, the room send less so.
  const float coefficient = LowPassCoefficient(p.gainHF);
  const float* wet = dry;
  if (coefficient < 1.0f) {
    Muffle(dry, wet_.data(), frames, coefficient, std::clamp(Finite(p.sendHF, 1.0f), 0.0f, 1.0f), v.low);
    wet = wet_.data();
  } else if (frames > 0) {
    v.low = dry[frames - 1];
  }
  // The clip's units (16-bit or float) come to full scale with the gains.
  float from[kChannels + 1], to[kChannels + 1];
  for (int c = 0; c <= kChannels; ++c) from[c] = unit * v.gains[c], to[c] = unit * target[c];
  Spread(dry, wet, frames, out, from, to);
  std::copy(target, target + kChannels + 1, v.gains);
}

void FieldMix::Mix(int frames, float* field, float* send) {
  if (frames <= 0) return;
  Pull();
  const size_t n = static_cast<size_t>(frames);
  dry_.resize(n);
  wet_.resize(n);
  planar_.assign((kChannels + 1) * n, 0.0f);
  for (auto& v : voices_) Render(v, frames, planar_.data());
  for (size_t i = 0; i < n; ++i)
    for (size_t c = 0; c < kChannels; ++c) field[kChannels * i + c] = planar_[c * n + i];
  std::copy(planar_.begin() + static_cast<long>(kChannels * n), planar_.end(), send);
  Push();
}

}  // namespace engine
