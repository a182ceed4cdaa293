/*
 * Turns a source's offset from the listener into left and right gains: distance sets the loudness,
 * and the offset's share along the listener's right sets the pan.
 */
#include "engine/audio/Spatial.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DistanceGain(float distance, float minDistance, float maxDistance) {
  float lo = std::max(0.01f, minDistance);
  float hi = std::max(lo + 0.01f, maxDistance);
  if (!std::isfinite(distance)) return 0.0f;
  if (distance <= lo) return 1.0f;
  if (distance >= hi) return 0.0f;
  float t = (distance - lo) / (hi - lo);
  // At 10 m with limits 1 and 19, t is 0.5 and the gain 0.1 * 0.75 = 0.075.
  return (lo / distance) * (1.0f - t * t);
}

StereoGain PanGains(float pan) {
  // A non-finite pan counts as centre; 0.5 becomes 0.4, giving left 0.6 and right 1.
  float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) * 0.8f : 0.0f;
  return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}

StereoGain SpatialGains(const Listener& listener, Vec3 source, float minDistance, float maxDistance, float volume) {
  Vec3 d = source - listener.position;
  float dist = d.Length();
  float g = DistanceGain(dist, minDistance, maxDistance) * volume;
  // Close sources fade towards the centre instead of jumping between ears.
  float pan = dist > 1e-4f ? Dot(d / dist, listener.right.Normalized()) * std::min(1.0f, dist / 0.5f) : 0.0f;
  StereoGain s = PanGains(pan);
  return {s.left * g, s.right * g};
}

}  // namespace engine
