#include "engine/app/AudioQueries.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// A hit this close to the source is the thing making the sound (a body, the
// door it stands in), not a wall in front of it.
constexpr float kSourceSlack = 0.3f;

bool SameHierarchy(const Transform* hit, const Transform& source) {
  for (const Transform* t = hit; t; t = t->parent())
    if (t == &source) return true;
  for (const Transform* t = source.parent(); t; t = t->parent())
    if (t == hit) return true;
  return false;
}
}  // namespace

void InstallAudioQueries(World& world) {
  AudioSystem& audio = world.GetSystem<AudioSystem>();
  audio.SetOcclusionQuery([&world](Vec3 from, Vec3 to, const GameObject& source) {
    RaycastHit hit;
    if (!Physics::Linecast(world, from, to, hit)) return false;
    if ((to - from).Length() - hit.distance < kSourceSlack) return false;
    return !(hit.transform && SameHierarchy(hit.transform, source.transform()));
  });
  audio.SetGroundQuery([&world](Vec3 from, float maxDistance, const GameObject& walker) -> GameObject* {
    RaycastHit hit;
    Vec3 origin = from;
    // Step over the walker's own colliders (a body's capsule reaches the floor).
    for (int tries = 0; tries < 3; ++tries) {
      if (!Physics::Raycast(world, origin, Vec3{0, -1, 0}, hit, maxDistance - (from.y - origin.y))) return nullptr;
      if (!hit.transform || !SameHierarchy(hit.transform, walker.transform())) return hit.gameObject;
      origin = hit.point + Vec3{0, -0.01f, 0};
    }
    return nullptr;
  });
}

}  // namespace engine
