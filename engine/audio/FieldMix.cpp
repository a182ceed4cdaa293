#include "engine/audio/FieldMix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

using Quad = FieldMix::Quad;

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

// Adds the voice's sound `in` to the interleaved field and the room send, the
// gains gliding from where the last block left them to `to` over the block.
// With `coefficient` < 1 the direct sound is muffled by a one-pole low-pass
// (`state` carries over blocks); the room send gets it back with `sendHF` of
// the highs the low-pass took away, so the room is darkened less.
void Place(const float* __restrict in, int frames, Quad* __restrict field, float* __restrict send, Quad from,
           Quad to, float sendFrom, float sendTo, float coefficient, float sendHF, float& state) {
  if (frames <= 0) return;
  const float per = 1.0f / static_cast<float>(frames);
  const Quad step = (to - from) * per;
  const float sendStep = (sendTo - sendFrom) * per;
  Quad g = from;
  float s = sendFrom;
  if (coefficient >= 1.0f) {
    for (int i = 0; i < frames; ++i) {
      const float x = in[i];
      field[i] += x * g;
      send[i] += x * s;
      g += step;
      s += sendStep;
    }
    state = in[frames - 1];
    return;
  }
  float y = state;
  for (int i = 0; i < frames; ++i) {
    const float x = in[i];
    y += coefficient * (x - y);
    field[i] += y * g;
    send[i] += (y + sendHF * (x - y)) * s;
    g += step;
    s += sendStep;
  }
  state = y;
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
      for (int r = 0; r < run; ++r, ++i, at += by) {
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

void FieldMix::Render(Voice& v, int frames, Quad* field, float* send) {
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

  // The clip's units (16-bit or float) come to full scale with the gains.
  const Quad from = Quad{v.gains[0], v.gains[1], v.gains[2], v.gains[3]} * unit;
  const Quad to = Quad{target[0], target[1], target[2], target[3]} * unit;
  Place(dry, frames, field, send, from, to, unit * v.gains[kChannels], unit * target[kChannels],
        LowPassCoefficient(p.gainHF), std::clamp(Finite(p.sendHF, 1.0f), 0.0f, 1.0f), v.low);
  std::copy(target, target + kChannels + 1, v.gains);
}

void FieldMix::Mix(int frames, float* field, float* send) {
  if (frames <= 0) return;
  Pull();
  const size_t n = static_cast<size_t>(frames);
  dry_.resize(n);
  frame_.assign(n, Quad{});
  std::fill(send, send + n, 0.0f);
  for (auto& v : voices_) Render(v, frames, frame_.data(), send);
  std::memcpy(field, frame_.data(), sizeof(Quad) * n);
  Push();
}

}  // namespace engine
