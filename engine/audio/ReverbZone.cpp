/*
 * Tests whether a point lies in the zone's box, and keeps the zone listed with the world's
 * AudioSystem from activation until it is deactivated or removed.
 */
#include "engine/audio/ReverbZone.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ReverbZone, [](Fields<ReverbZone>& f) {
  f.Add("preset", &ReverbZone::preset);
  f.Add("size", &ReverbZone::size);
  f.Add("wet", &ReverbZone::wet);
});

bool ReverbZone::Contains(Vec3 p) const {
  Vec3 c = transform().position();
  return std::fabs(p.x - c.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y - c.y) <= std::fabs(size.y) * 0.5f &&
         std::fabs(p.z - c.z) <= std::fabs(size.z) * 0.5f;
}

void ReverbZone::OnBecameActive() {
  world().GetSystem<AudioSystem>().AddZone(this);
  registered_ = true;
}

void ReverbZone::OnBecameInactive() {
  // OnRemoved calls this too, so a zone already deactivated, or never activated, stops here and is
  // not taken out twice.
  if (!registered_) return;
  registered_ = false;
  if (auto* s = world().FindSystem<AudioSystem>()) s->RemoveZone(this);
}

}  // namespace engine
