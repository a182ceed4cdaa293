// Ray, sphere and overlap queries.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Upper bound for every cast, finite or not: a caller asking for 2.0e5 units gets a ray of 1.0e5.
constexpr float kLongestCast = 1.0e5f;

// First filter, run per Bullet object before the exact test. A single-collider object (index 1) is
// settled here by layer, trigger flag and liveness. A body (index 2) passes unconditionally
// because its parts may sit on different layers, so the callbacks must call Accepts again for each
// hit.
bool CandidateObject(const PhysicsWorldImpl& impl, const btCollisionObject* o, unsigned mask, bool triggers) {
  if (o->getUserIndex() == 1) return impl.Accepts(impl.ColliderOf(o, -1), mask, triggers);
  if (o->getUserIndex() == 2) return true;  // a body: its parts are checked one by one
  return false;
}

// Whether `start` lies inside an upright capsule (a character's body).
bool StartsInsideCapsule(const btCollisionObject* o, const btVector3& start) {
  if (o->getUserIndex() != 1 || o->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  auto* cap = static_cast<const btCapsuleShape*>(o->getCollisionShape());
  if (cap->getUpAxis() != 1) return false;
  // In the capsule's frame its core is a segment on the Y axis from -h to h, and a point is inside
  // when it is closer to that segment than the radius. With h = 0.5 and radius 0.5, local (0.2,
  // 0.9, 0) has nearest point (0, 0.5, 0) and squared distance 0.2, below 0.25, so it is inside.
  btVector3 local = o->getWorldTransform().invXform(start);
  float h = cap->getHalfHeight();
  btVector3 nearest(0, std::clamp(local.y(), -h, h), 0);
  return (local - nearest).length2() < cap->getRadius() * cap->getRadius();
}

// Keeps the nearest accepted hit of one ray. Hits arrive by two routes, TestBox for single box
// colliders and addSingleResult for everything else, and both lower m_closestHitFraction so that
// they compete on equal terms. A null collider afterwards means no hit.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  const PhysicsWorldImpl& impl;
  unsigned mask;
  bool triggers;
  btVector3 from, to;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

  ClosestRay(const PhysicsWorldImpl& i, unsigned m, bool t, btVector3 f, btVector3 e)
      : impl(i), mask(m), triggers(t), from(f), to(e) {}

  // Also does work, not just filtering: a box is tested on the spot and false is returned so
  // Bullet does not test it a second time. The method is const in Bullet's interface, hence the
  // cast to record the hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!CandidateObject(impl, o, mask, triggers)) return false;
    // Boxes are answered here, exactly and much faster than Bullet's general convex ray test.
    if (o->getUserIndex() == 1 && o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const_cast<ClosestRay*>(this)->TestBox(o);
      return false;
    }
    // A ray from inside a character's capsule (a character looking out) does not hit it.
    return !StartsInsideCapsule(o, from);
  }
  // Slab test in the box's own frame; a ray starting inside the box does not hit it.
  void TestBox(const btCollisionObject* o) {
    const btTransform& t = o->getWorldTransform();
    auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
    btVector3 h = box->getHalfExtentsWithMargin();
    // The ray is moved into the box's frame, where the faces are axis-aligned. The direction keeps
    // its full length, so the parameters below are fractions of the ray and compare directly with
    // Bullet's hit fractions.
    btVector3 a = t.invXform(from), d = t.getBasis().transpose() * (to - from);
    // The ray is inside all slabs seen so far between enter and exit. Starting enter at 0 means a
    // box that holds the start point leaves axis at -1.
    float enter = 0, exit = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
      // Parallel to this pair of faces: the ray either stays between them all the way or misses,
      // and the division below must be avoided.
      if (std::fabs(d[i]) < 1e-12f) {
        if (a[i] < -h[i] || a[i] > h[i]) return;
        continue;
      }
      // Fractions at which the ray crosses the two faces. For half extent 1, a ray from x = -3 to
      // x = 5 has d = 8, giving t0 = 0.25 and t1 = 0.5: it enters through the negative face at a
      // quarter of its length, with normal -1 on X.
      float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
      float s = -1;
      // Travelling in the negative direction, the ray meets the positive face first, so the
      // crossings trade places and the normal points the other way.
      if (t0 > t1) {
        std::swap(t0, t1);
        s = 1;
      }
      if (t0 > enter) {
        enter = t0;
        axis = i;
        sign = s;
      }
      exit = std::min(exit, t1);
      // The ray has left one slab before entering another, so it misses. A box behind the start
      // ends here too, as its exit is negative while enter is at least 0.
      if (enter > exit) return;
    }
    if (axis < 0 || enter <= 0 || enter >= m_closestHitFraction) return;  // inside, or farther than a hit
    Collider* c = impl.ColliderOf(o, -1);
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    m_closestHitFraction = enter;
    m_collisionObject = o;
    collider = c;
    normal = t.getBasis() * n;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Returning the unchanged fraction rejects this hit and lets the search go on at the same
    // reach.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;  // starts inside: not a hit
    // For a compound, Bullet passes the child number in m_triangleIndex with a shape part of -1.
    // For a mesh the same field is a triangle number, which must not be taken for a body part.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart != -1) child = -1;  // a mesh triangle
    Collider* c = impl.ColliderOf(r.m_collisionObject, child);
    // The per-part check that CandidateObject put off for bodies. A rejected part does not shorten
    // the ray, so something behind it can still be found.
    if (!impl.Accepts(c, mask, triggers)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// The counterpart of ClosestRay for a moving sphere. It has no box shortcut, so boxes go through
// Bullet's sweep test as well.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorldImpl& impl;
  unsigned mask;
  bool triggers;
  btVector3 start;
  Collider* collider = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};

  ClosestSweep(const PhysicsWorldImpl& i, unsigned m, bool t, btVector3 s) : impl(i), mask(m), triggers(t), start(s) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!CandidateObject(impl, o, mask, triggers)) return false;
    // A sphere setting out from inside a character's capsule overlaps it from the
    // start, which is never a hit (below): the costly penetration test is skipped.
    return !StartsInsideCapsule(o, start);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // The threshold is a fraction of the sweep, not a distance: on a sweep of 100 units it covers
    // the first 0.0001 units.
    if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;  // overlapping at the start: not a hit
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart != -1) child = -1;
    Collider* c = impl.ColliderOf(r.m_hitCollisionObject, child);
    if (!impl.Accepts(c, mask, triggers)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    // Despite its name this is used as a world-space point, with no conversion, while the normal
    // may still need rotating out of the object's frame.
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Collects each accepted collider that touches the probe, once, in the order Bullet reports
// contacts.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  const PhysicsWorldImpl& impl;
  unsigned mask;
  bool triggers;
  const btCollisionObject* probe;
  std::vector<Collider*> found;

  Overlaps(const PhysicsWorldImpl& i, unsigned m, bool t, const btCollisionObject* p)
      : impl(i), mask(m), triggers(t), probe(p) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return CandidateObject(impl, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side of a contact, so the side that is not the probe is looked
    // up, along with its own child index.
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    int index = probeFirst ? index1 : index0;
    // Compound children arrive with their own wrapper; the root object names the body.
    const btCollisionObject* o = other->getCollisionObject();
    Collider* c = impl.ColliderOf(o, index);
    // One collider can produce several contact points, such as one per mesh triangle, so repeats
    // are dropped here.
    if (c && impl.Accepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }
};

}  // namespace

// The common rule for queries: the collider is alive, is not a trigger unless triggers were asked
// for, and its layer's bit is set in the mask. A mask of 5 accepts layers 0 and 2. The range check
// comes before the shift, which is undefined for 32 and above.
bool PhysicsWorldImpl::Accepts(const Collider* c, unsigned mask, bool triggers) const {
  if (!c || !c->Alive()) return false;
  if (c->isTrigger && !triggers) return false;
  int layer = c->gameObject().layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// How far a ray can go before it leaves everything in the world.
float PhysicsWorldImpl::ClipToWorld(Vec3 origin, Vec3 dir, float maxDistance) const {
  // Callers have already turned away NaN and non-positive distances, so what is left below is an
  // infinite one.
  if (std::isfinite(maxDistance)) return std::min(maxDistance, kLongestCast);
  btVector3 mn, mx;
  broadphase->getBroadphaseAabb(mn, mx);
  float far = 0;
  // The three low bits of i choose minimum or maximum per axis. From the origin, in a world
  // spanning (-10, 0, -10) to (10, 5, 10), the farthest corner is 15 away and the ray gets 16.
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{(i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 4) ? mx.z() : mn.z()};
    far = std::max(far, Distance(origin, corner));
  }
  (void)dir;
  return std::min(far + 1.0f, kLongestCast);
}

// Needs a live, non-null collider. The normal is made unit length here, so callers may pass it as
// Bullet gave it.
void PhysicsWorldImpl::FillHit(RaycastHit& hit, Collider* c, Vec3 point, Vec3 normal, float distance) const {
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.transform = &c->transform();
  hit.rigidbody = c->attachedRigidbody();
  hit.point = point;
  hit.normal = normal.Normalized();
  hit.distance = distance;
}

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, unsigned mask,
                            QueryTriggers triggers) {
  Vec3 dir = direction.Normalized();
  // A normalized direction has squared length 1, so less than 0.5 means there was no usable
  // direction. The negated comparison also rejects a NaN distance.
  if (dir.SqrLength() < 0.5f || !(maxDistance > 0)) return false;
  // Has to precede ClipToWorld, which reads the broadphase bounds that this brings up to date.
  impl_->SyncIfStale();
  float length = impl_->ClipToWorld(origin, dir, maxDistance);
  // Bullet walks every tree node along the whole ray, so a long ray goes out in
  // growing pieces and stops at the first piece with a hit. Pieces overlap a
  // little so nothing at a seam is missed.
  constexpr float kFirstPiece = 8.0f, kGrowth = 4.0f, kOverlap = 0.01f;
  // A length of 1000 goes out as 0 to 8, 7.99 to 32, 31.99 to 128, 127.99 to 512 and 511.99 to
  // 1000.
  float begin = 0, end = std::min(length, kFirstPiece);
  while (true) {
    Vec3 a = origin + dir * begin;
    btVector3 from = ToBt(a), to = ToBt(origin + dir * end);
    // Each piece has its own callback because hit fractions are relative to the piece.
    ClosestRay cb(*impl_, mask, triggers == QueryTriggers::Collide, from, to);
    impl_->dynamics->rayTest(from, to, cb);
    if (cb.collider) {
      if (hit) {
        // Turns the piece's fraction into a distance from the real origin: halfway along 7.99 to
        // 32 is 7.99 + 0.5 * 24.01 = 19.995.
        float d = begin + cb.m_closestHitFraction * (end - begin);
        impl_->FillHit(*hit, cb.collider, origin + dir * d, FromBt(cb.normal), d);
      }
      return true;
    }
    if (end >= length) return false;
    begin = end - kOverlap;
    end = std::min(length, end * kGrowth);
  }
}

bool PhysicsSystem::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit, float maxDistance,
                               unsigned mask, QueryTriggers triggers) {
  Vec3 dir = direction.Normalized();
  if (dir.SqrLength() < 0.5f || !(maxDistance > 0) || !(radius > 0)) return false;
  impl_->SyncIfStale();
  float length = impl_->ClipToWorld(origin, dir, maxDistance);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  ClosestSweep cb(*impl_, mask, triggers == QueryTriggers::Collide, from.getOrigin());
  impl_->dynamics->convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return false;
  // The distance is how far the sphere's centre travels before contact, so it differs from the
  // distance between origin and hit point. A fraction of 0.25 over 20 units gives 5.
  if (hit) impl_->FillHit(*hit, cb.collider, FromBt(cb.point), FromBt(cb.normal), cb.m_closestHitFraction * length);
  return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vec3 center, float radius, unsigned mask, QueryTriggers triggers) {
  if (!(radius > 0)) return {};
  impl_->SyncIfStale();
  btSphereShape sphere(radius);
  // A temporary object that is tested against the world without being added to it. It refers to
  // the sphere above, which must outlive the test.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Overlaps cb(*impl_, mask, triggers == QueryTriggers::Collide, &probe);
  impl_->dynamics->contactTest(&probe, cb);
  return cb.found;
}

// ---- the static front ---------------------------------------------------------------

bool Physics::Raycast(World& w, Vec3 o, Vec3 d, RaycastHit& hit, float maxDistance, unsigned mask, QueryTriggers t) {
  return PhysicsSystem::Of(w).Raycast(o, d, &hit, maxDistance, mask, t);
}
bool Physics::Raycast(World& w, Vec3 o, Vec3 d, float maxDistance, unsigned mask, QueryTriggers t) {
  return PhysicsSystem::Of(w).Raycast(o, d, nullptr, maxDistance, mask, t);
}
bool Physics::Linecast(World& w, Vec3 from, Vec3 to, RaycastHit& hit, unsigned mask, QueryTriggers t) {
  float d = Distance(from, to);
  // Coincident points give false, as they have no direction. Passing the separation as the maximum
  // distance stops the ray at the far end.
  return d > 0 && PhysicsSystem::Of(w).Raycast(from, to - from, &hit, d, mask, t);
}
bool Physics::SphereCast(World& w, Vec3 o, float r, Vec3 d, RaycastHit& hit, float maxDistance, unsigned mask,
                         QueryTriggers t) {
  return PhysicsSystem::Of(w).SphereCast(o, r, d, &hit, maxDistance, mask, t);
}
std::vector<Collider*> Physics::OverlapSphere(World& w, Vec3 c, float r, unsigned mask, QueryTriggers t) {
  return PhysicsSystem::Of(w).OverlapSphere(c, r, mask, t);
}
Vec3 Physics::gravity(World& w) { return PhysicsSystem::Of(w).gravity(); }
void Physics::SetGravity(World& w, Vec3 g) { PhysicsSystem::Of(w).SetGravity(g); }
void Physics::IgnoreLayerCollision(World& w, int a, int b, bool ignore) {
  PhysicsSystem::Of(w).IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(World& w, int a, int b) { return PhysicsSystem::Of(w).GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms(World& w) { PhysicsSystem::Of(w).SyncTransforms(); }

}  // namespace engine
