#pragma once
// How a 3D source is heard from the listener: loudness by distance and the
// left/right balance by direction.

#include "engine/audio/Mixer.h"
#include "engine/core/Math.h"

namespace engine {

// 1 within `minDistance`, then inverse-distance falloff that fades to silence
// at `maxDistance`. Never increases with distance.
float DistanceGain(float distance, float minDistance, float maxDistance);

// -1 hard left .. +1 hard right to channel gains (centre: 1 and 1; the far
// side never drops below 20 % so a sound beside you is not lost in one ear).
StereoGain PanGains(float pan);

struct Listener {
  Vec3 position{};
  Vec3 right{1, 0, 0};
};

// Gains of a 3D source at `source` for the listener (distance and pan), times `volume`.
StereoGain SpatialGains(const Listener& listener, Vec3 source, float minDistance, float maxDistance, float volume);

}  // namespace engine
