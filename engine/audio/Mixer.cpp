/*
 * Mixes clips into one stereo buffer. Start adds a voice, Set and Stop change its settings under
 * mutex_, and Render carries them out: it walks voices_, lets MixVoice add each voice's samples
 * and removes those that report they are done. A stopped voice therefore stays in the list until
 * rendering has faded it out or reached the clip's end. The output rate is an atomic outside the
 * lock, read once per Render.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kRampFrames = 240;  // 5 ms at 48 kHz: gain changes glide over this
constexpr float kSilent = 1e-5f;

// A gain that is not finite becomes silence; the clamp alone would let NaN through into the mix.
float Sanitize(float g) { return std::isfinite(g) ? std::clamp(g, 0.0f, 4.0f) : 0.0f; }
float SanitizePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 8.0f) : 1.0f; }
}  // namespace

Mixer::Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

void Mixer::SetSampleRate(int rate) {
  if (rate > 0) rate_.store(rate);
}

// The caller must hold mutex_, and the pointer is good only while it does: Render reorders the
// list and Start can reallocate it.
Mixer::Voice* Mixer::Find(uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

uint64_t Mixer::Start(const VoiceStart& start) {
  if (!start.clip || start.clip->samples.empty() || start.clip->sampleRate <= 0) return 0;
  Voice v;
  v.clip = start.clip;
  v.pitch = SanitizePitch(start.pitch);
  v.gain = v.target = {Sanitize(start.gain.left), Sanitize(start.gain.right)};
  v.loop = start.loop;
  double offset = std::max(0.0, start.offsetSeconds) * start.clip->sampleRate;
  double n = static_cast<double>(start.clip->samples.size());
  // A looping voice wraps: 2.5 s into a 1 s clip at 48000 Hz is sample 120000, which becomes
  // 24000. Otherwise an offset past the end stays, and the next Render drops the voice.
  v.position = v.loop ? std::fmod(offset, n) : offset;
  std::lock_guard<std::mutex> lock(mutex_);
  v.id = nextId_++;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::Set(uint64_t id, StereoGain gain, float pitch, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Changing a stopping voice would raise its target from zero and undo the fade.
  if (Voice* v = Find(id); v && !v->stopping) {
    v->target = {Sanitize(gain.left), Sanitize(gain.right)};
    v->pitch = SanitizePitch(pitch);
    v->loop = loop;
  }
}

void Mixer::Stop(uint64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) {
    v->stopping = true;
    v->target = {0, 0};
  }
}

void Mixer::StopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_) {
    v.stopping = true;
    v.target = {0, 0};
  }
}

size_t Mixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

bool Mixer::MixVoice(Voice& v, float* out, int frames, int rate) {
  const std::vector<float>& s = v.clip->samples;
  const size_t n = s.size();
  const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / rate;
  // Per-frame gain steps that reach the target within the ramp.
  const int ramp = std::min(frames, kRampFrames);
  // Taken from the gap still left, so each 120-frame buffer closes half of it and nears the target
  // without landing on it; kSilent is what ends a stopped voice then.
  const float dl = (v.target.left - v.gain.left) / static_cast<float>(std::max(1, kRampFrames));
  const float dr = (v.target.right - v.gain.right) / static_cast<float>(std::max(1, kRampFrames));
  float gl = v.gain.left, gr = v.gain.right;
  double pos = v.position;
  bool finished = false;
  for (int i = 0; i < frames; ++i) {
    if (i < ramp) {
      gl += dl;
      gr += dr;
      if (i + 1 == kRampFrames) {  // land exactly on the target, no rounding residue
        gl = v.target.left;
        gr = v.target.right;
      }
    }
    size_t k = static_cast<size_t>(pos);
    if (k >= n) {
      if (!v.loop) { finished = true; break; }
      pos = std::fmod(pos, static_cast<double>(n));
      k = static_cast<size_t>(pos);
    }
    float frac = static_cast<float>(pos - static_cast<double>(k));
    float a = s[k];
    // The last sample blends towards the first when looping, so the seam has no gap, and towards
    // zero otherwise.
    float b = k + 1 < n ? s[k + 1] : (v.loop ? s[0] : 0.0f);
    float x = a + (b - a) * frac;
    out[2 * i] += x * gl;
    out[2 * i + 1] += x * gr;
    pos += step;
  }
  // Ramps shorter than kRampFrames (small buffers) carry on next buffer.
  v.gain = {gl, gr};
  if (frames >= kRampFrames) v.gain = v.target;
  v.position = pos;
  if (finished) return false;
  if (v.stopping && std::max(v.gain.left, v.gain.right) <= kSilent) return false;
  return true;
}

void Mixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  const int rate = rate_.load();
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < voices_.size();) {
    if (MixVoice(voices_[i], out, frames, rate)) {
      ++i;
    } else {
      // The last voice takes the freed place and i stays, since that voice has not been mixed yet.
      voices_[i] = std::move(voices_.back());
      voices_.pop_back();
    }
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
