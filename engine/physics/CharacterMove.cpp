// The character controller's move: capsule sweeps (convexSweepTest) with
// sliding, in three phases: up by the step offset, along the ground, down by
// the step offset plus any fall. Penetrations (a grown capsule, something that
// moved into the character) are pushed out first.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

constexpr float kGap = 0.002f;         // kept between the capsule (with skin) and what it touches
constexpr float kPenetration = 0.004f;  // deeper than this is pushed out
constexpr int kSlideIterations = 4;

// What a character may bump into: solid colliders on colliding layers, not its own parts.
bool Blocks(const PhysicsWorldImpl& impl, const CharacterController& cc, const Collider* c) {
  if (!c || !c->Alive() || c == &cc || c->isTrigger) return false;
  if (!impl.LayersCollide(cc.gameObject().layer(), c->gameObject().layer())) return false;
  return !c->transform().IsChildOf(cc.transform());
}

struct SweepHit {
  bool hit = false;
  float fraction = 1;
  Vec3 point{}, normal{};
  Collider* collider = nullptr;
};

struct CharacterSweep : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorldImpl& impl;
  const CharacterController& cc;
  const btCollisionObject* self;
  btVector3 dir;
  SweepHit result;

  CharacterSweep(const PhysicsWorldImpl& i, const CharacterController& c, const btCollisionObject* s, btVector3 d)
      : impl(i), cc(c), self(s), dir(d) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    if (o->getUserIndex() == 1) return Blocks(impl, cc, impl.ColliderOf(o, -1));
    return o->getUserIndex() == 2;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // sliding along or moving away
    int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = impl.ColliderOf(r.m_hitCollisionObject, child);
    if (!Blocks(impl, cc, c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    result = {true, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n).Normalized(), c};
    return r.m_hitFraction;
  }
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
  const PhysicsWorldImpl& impl;
  const CharacterController& cc;
  const btCollisionObject* self;
  Vec3 push{};
  float depth = 0;

  Penetrations(const PhysicsWorldImpl& i, const CharacterController& c, const btCollisionObject* s)
      : impl(i), cc(c), self(s) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    if (o->getUserIndex() == 1) return Blocks(impl, cc, impl.ColliderOf(o, -1));
    return o->getUserIndex() == 2;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    float d = -cp.getDistance();
    if (d <= depth) return 0;
    bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    if (!Blocks(impl, cc, impl.ColliderOf(other, selfFirst ? index1 : index0))) return 0;
    Vec3 n = FromBt(cp.m_normalWorldOnB);  // from B towards A
    push = selfFirst ? n : -n;
    depth = d;
    return 0;
  }
};

}  // namespace

void PhysicsWorldImpl::RefreshCharacter(ColliderState& s) {
  auto& cc = static_cast<CharacterController&>(*s.collider);
  Vec3 sc = cc.transform().lossyScale();
  float r = std::max(1e-3f, cc.radius * std::max(std::fabs(sc.x), std::fabs(sc.z)));
  float h = std::max(cc.height * std::fabs(sc.y), 2 * r);
  float skin = std::max(0.0f, cc.skinWidth);
  float radius = r + skin;
  float halfCylinder = h * 0.5f - r;
  if (!s.object || !s.sweepShape || radius != s.sweepRadius || halfCylinder != s.sweepHalfCylinder) {
    if (s.object && s.inWorld) dynamics->removeCollisionObject(s.object.get());
    s.sweepShape = std::make_unique<btCapsuleShape>(radius, 2 * halfCylinder);
    s.sweepRadius = radius;
    s.sweepHalfCylinder = halfCylinder;
    if (!s.object) {
      s.object = std::make_unique<btCollisionObject>();
      s.object->setUserIndex(1);
      s.object->setUserPointer(&s);
      s.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      FollowerAdd(&s);
    }
    s.object->setCollisionShape(s.sweepShape.get());
    s.object->setWorldTransform(PoseBt(cc.worldCenter(), Quat::Identity()));
    dynamics->addCollisionObject(s.object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    s.object->forceActivationState(DISABLE_DEACTIVATION);
    s.inWorld = true;
    s.version = cc.transform().version();
    return;
  }
  unsigned v = cc.transform().version();
  if (v == s.version) return;
  s.version = v;
  s.object->setWorldTransform(PoseBt(cc.worldCenter(), Quat::Identity()));
  dynamics->updateSingleAabb(s.object.get());
}

CollisionFlags PhysicsWorldImpl::MoveCharacter(CharacterController& cc, Vec3 motion, std::vector<ControllerHit>& hits) {
  SyncIfStale();
  auto it = colliders.find(&cc);
  if (it == colliders.end() || !it->second->object) return CollisionNone;
  ColliderState& s = *it->second;
  RefreshCharacter(s);
  btCollisionObject* self = s.object.get();
  auto* shape = static_cast<btConvexShape*>(s.sweepShape.get());
  const float halfCyl = s.sweepHalfCylinder;
  const float cosSlope = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
  const Vec3 start = cc.worldCenter();
  const Vec3 moveDir = motion.Normalized();
  const float moveLength = motion.Length();
  const bool wasGrounded = cc.isGrounded();
  Vec3 pos = start;
  unsigned flags = CollisionNone;

  auto place = [&](Vec3 p) { self->setWorldTransform(PoseBt(p, Quat::Identity())); };

  // Push out of anything the capsule overlaps.
  for (int i = 0; i < 4; ++i) {
    place(pos);
    Penetrations pen(*this, cc, self);
    dynamics->contactTest(self, pen);
    if (pen.depth <= kPenetration) break;
    pos += pen.push * (pen.depth + kGap);
  }

  auto record = [&](const SweepHit& h, Vec3 centre) {
    if (h.point.y < centre.y - halfCyl - 1e-3f)
      flags |= CollisionBelow;
    else if (h.point.y > centre.y + halfCyl + 1e-3f)
      flags |= CollisionAbove;
    else
      flags |= CollisionSides;
    for (const ControllerHit& seen : hits)
      if (seen.collider == h.collider) return;
    hits.push_back({&h.collider->gameObject(), h.collider, h.point, h.normal, moveDir, moveLength});
  };
  auto sweep = [&](Vec3 from, Vec3 to) {
    btVector3 d = ToBt(to - from);
    CharacterSweep cb(*this, cc, self, d.length2() > 0 ? d.normalized() : d);
    dynamics->convexSweepTest(shape, PoseBt(from, Quat::Identity()), PoseBt(to, Quat::Identity()), cb);
    return cb.result;
  };
  // The ground's normal just past a contact point, seen from the capsule's axis.
  auto WalkableBeyond = [&](const SweepHit& h, Vec3 centre) {
    Vec3 out{h.point.x - centre.x, 0, h.point.z - centre.z};
    if (out.SqrLength() < 1e-8f) return false;
    Vec3 probe = h.point + out.Normalized() * 0.01f + Vec3{0, 0.05f, 0};
    btVector3 from = ToBt(probe), to = ToBt(probe - Vec3{0, 0.1f, 0});
    struct Probe : btCollisionWorld::ClosestRayResultCallback {
      const PhysicsWorldImpl& impl;
      const CharacterController& cc;
      const btCollisionObject* self;
      Probe(const btVector3& a, const btVector3& b, const PhysicsWorldImpl& i, const CharacterController& c,
            const btCollisionObject* s)
          : ClosestRayResultCallback(a, b), impl(i), cc(c), self(s) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        if (o->getUserIndex() == 1) return Blocks(impl, cc, impl.ColliderOf(o, -1));
        return o->getUserIndex() == 2;
      }
    } ray(from, to, *this, cc, self);
    dynamics->rayTest(from, to, ray);
    return ray.hasHit() && FromBt(ray.m_hitNormalWorld).Normalized().y >= cosSlope - 1e-4f;
  };
  bool steepLanding = false;  // the last downward contact was too steep to stand on
  // Moves along `move`, sliding over what it meets; a downward pass stops on walkable ground.
  auto slide = [&](Vec3 move, bool downward) {
    Vec3 remaining = move;
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = remaining.Length();
      if (len < 1e-6f) break;
      Vec3 dir = remaining / len;
      SweepHit h = sweep(pos, pos + remaining);
      if (!h.hit) {
        pos += remaining;
        break;
      }
      float travel = std::max(0.0f, h.fraction * len - kGap);
      pos += dir * travel;
      record(h, pos);
      bool walkable = h.normal.y >= cosSlope - 1e-4f;
      // Coming down on the edge of a step gives a tilted contact normal; it is
      // still a step when the face just beyond the edge is flat enough.
      if (downward && !walkable) walkable = WalkableBeyond(h, pos);
      if (downward) steepLanding = !walkable;
      if (downward && walkable) break;
      Vec3 n = h.normal;
      if (!downward && !walkable) {  // too steep to climb: a wall
        n.y = 0;
        n = n.Normalized();
        if (n.SqrLength() < 0.5f) break;
      }
      Vec3 left = dir * (len - travel);
      remaining = left - n * Dot(left, n);
      if (Dot(remaining, move) <= 0) break;
    }
  };

  // One try of the three phases; false when a step up ended on ground too steep to stand on.
  auto attempt = [&](float step) {
    Vec3 horizontal{motion.x, 0, motion.z};
    float rise = std::max(motion.y, 0.0f);
    float stepped = 0;
    if (step + rise > 0) {
      Vec3 before = pos;
      slide({0, step + rise, 0}, false);
      float climbed = std::max(0.0f, pos.y - before.y);
      pos = {before.x, before.y + climbed, before.z};
      stepped = std::min(climbed, step);
    }
    slide(horizontal, false);
    float fall = stepped + std::max(-motion.y, 0.0f);
    steepLanding = false;
    if (fall > 0) slide({0, -fall, 0}, true);
    return !(stepped > 0 && steepLanding);
  };
  if (moveLength > 0 && moveLength >= cc.minMoveDistance) {
    Vec3 horizontal{motion.x, 0, motion.z};
    float step = wasGrounded && horizontal.SqrLength() > 1e-12f ? std::max(cc.stepOffset, 0.0f) : 0.0f;
    const Vec3 from = pos;
    const size_t hitCount = hits.size();
    const unsigned flagsBefore = flags;
    const bool climbsSteep = !attempt(step) && pos.y > from.y + 1e-3f;
    const float wanted = horizontal.Length();
    const float made = Vec3{pos.x - from.x, 0, pos.z - from.z}.Length();
    if (climbsSteep) {
      // The step would climb a steep slope: move again without it.
      pos = from;
      hits.resize(hitCount);
      flags = flagsBefore;
      attempt(0.0f);
    } else if (step > 0 && made < wanted - 1e-5f) {
      // Held up with the step: a low ceiling edge the lift pushed the head
      // into may not be in the way at the height the capsule walks at. Take
      // the move without the lift when it gets further.
      const Vec3 lifted = pos;
      const unsigned liftedFlags = flags;
      std::vector<ControllerHit> liftedHits(hits.begin() + static_cast<std::ptrdiff_t>(hitCount), hits.end());
      pos = from;
      hits.resize(hitCount);
      flags = flagsBefore;
      attempt(0.0f);
      const float level = Vec3{pos.x - from.x, 0, pos.z - from.z}.Length();
      if (level <= made + 1e-4f) {
        pos = lifted;
        flags = liftedFlags;
        hits.resize(hitCount);
        hits.insert(hits.end(), liftedHits.begin(), liftedHits.end());
      }
    }
  }

  place(pos);
  dynamics->updateSingleAabb(self);
  Transform& t = cc.transform();
  t.SetPosition(t.position() + (pos - start));
  s.version = t.version();
  float dt = world.time().inFixedStep ? world.time().fixedDeltaTime : world.time().deltaTime;
  cc.velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
  return static_cast<CollisionFlags>(flags);
}

}  // namespace engine
