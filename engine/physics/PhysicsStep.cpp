// The fixed step: transforms into the simulation, one Bullet step, dynamic
// bodies back into their transforms, then trigger and collision events.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching

// Takes references rather than bare pointers, so a behaviour destroyed by an earlier callback
// shows up as null when its turn comes.
std::vector<Ref<Behaviour>> ActiveBehaviours(GameObject& o) {
  std::vector<Ref<Behaviour>> out;
  for (Behaviour* b : o.GetComponents<Behaviour>())
    if (b->isActiveAndEnabled()) out.emplace_back(b);
  return out;
}

// The objects told about a collider's contacts: its own, and its body's when that is another object.
std::vector<GameObject*> Receivers(Collider& c) {
  std::vector<GameObject*> out{&c.gameObject()};
  // Skipped when the body sits on the collider's own object, which would otherwise be told twice.
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
    out.push_back(&rb->gameObject());
  return out;
}

// What the other side is to a receiver: its body's object for collisions, the collider's own for triggers.
GameObject& OtherObject(Collider& c, bool trigger) {
  if (!trigger)
    if (Rigidbody* rb = c.attachedRigidbody()) return rb->gameObject();
  return c.gameObject();
}

}  // namespace

// ---- transforms into the simulation ------------------------------------------------

void PhysicsWorldImpl::SyncIfStale() {
  // Queries call this before reading the world. Added or changed components are always flushed,
  // but transforms are read at most once per frame count and fixed time. A plain move made after
  // that waits for the next sync or an explicit SyncTransforms.
  Flush();
  const Time& t = world.time();
  if (t.frameCount == syncedFrame && t.fixedTime == syncedFixedTime) return;
  Sync();
}

// Moved transforms are picked up every time; collider fields changed without a
// move are checked a slice at a time (all of them on an explicit sync), which
// keeps a step over thousands of still colliders cheap.
constexpr size_t kFieldChecksPerSync = 64;

void PhysicsWorldImpl::Sync(bool everyField) {
  syncedFrame = world.time().frameCount;
  syncedFixedTime = world.time().fixedTime;
  const size_t n = followers.size();
  for (size_t i = 0; i < n; ++i) {
    ColliderState& s = *followers[i];
    // Characters are refreshed on every sync, whether or not their transform version changed.
    if (s.kind == ProxyKind::Character)
      RefreshCharacter(s);
    else if (s.transform->version() != s.version)
      SyncFollower(s);
  }
  const size_t checks = everyField ? n : std::min(n, kFieldChecksPerSync);
  // Walks the followers round-robin. With 200 of them the cursor goes 0, 64, 128, 192, 56, so four
  // syncs reach them all if the list stays the same. With none, checks is 0 and the modulo is not
  // evaluated.
  for (size_t j = 0; j < checks; ++j) CheckFields(*followers[(fieldCursor + j) % n]);
  if (n > 0) fieldCursor = (fieldCursor + checks) % n;
  for (auto& [rb, b] : bodies) {
    (void)rb;
    // A body has no Bullet object until its first RebuildBody.
    if (b->body) SyncBody(*b);
  }
  Flush();  // shape changes found above
}

void PhysicsWorldImpl::CheckFields(ColliderState& s) {
  if (s.kind == ProxyKind::Character) return;
  Collider& c = *s.collider;
  // Only marks the collider. Rebuilding at once would reorder the followers list that Sync is
  // walking.
  if (c.isTrigger != s.trigger || !(c.shapeDesc() == s.desc)) dirtyColliders.insert(&c);
}

void PhysicsWorldImpl::SyncFollower(ColliderState& s) {
  Collider& c = *s.collider;
  const Transform& t = *s.transform;
  // Scale is built into the shape, so a scale change needs a rebuild, whereas a move or turn just
  // needs a new pose.
  if (c.isTrigger != s.trigger || !(c.shapeDesc() == s.desc) || !(t.lossyScale() == s.scale)) {
    dirtyColliders.insert(&c);  // rebuilt by the Flush after the sync
    return;
  }
  s.version = t.version();
  s.object->setWorldTransform(PoseBt(t.position() + t.rotation() * Scale(s.desc.center, s.scale), t.rotation()));
  // Bullet is told not to refresh every object's bounds each step, so a moved object must have its
  // own updated here or queries would look in the old place.
  if (s.inWorld) dynamics->updateSingleAabb(s.object.get());
}

void PhysicsWorldImpl::SyncBody(BodyState& b) {
  Rigidbody& rb = *b.rb;
  ApplyBodyParams(b);
  // Solid parts of a body have no collision object and are not followers, so their fields are
  // compared here, in full on every sync.
  for (ColliderState* p : b.parts) {
    Collider& c = *p->collider;
    if (c.isTrigger != p->trigger || !(c.shapeDesc() == p->desc) || !(c.transform().lossyScale() == p->scale))
      dirtyColliders.insert(&c);
  }
  // writtenVersion is the transform version that the simulation last agreed with. WriteBack stores
  // it after its own write, so a difference here means that other code moved the object.
  unsigned v = rb.transform().version();
  if (v == b.writtenVersion) return;
  b.writtenVersion = v;
  btTransform pose = PoseBt(rb.transform().position(), rb.transform().rotation());
  b.body->setWorldTransform(pose);
  // A kinematic body keeps its old interpolation pose because Bullet derives its velocity from the
  // difference between the two poses.
  if (!b.kinematic) b.body->setInterpolationWorldTransform(pose);  // a teleport: no sweep from the old pose
  b.body->activate(true);
  if (b.inWorld) dynamics->updateSingleAabb(b.body.get());
}

// ---- the step ------------------------------------------------------------------------

void PhysicsWorldImpl::Step(float dt) {
  Flush();
  Sync();
  inStep = true;
  // Zero substeps makes Bullet advance once by exactly dt, without its own time accumulator.
  dynamics->stepSimulation(dt, 0);
  inStep = false;
  // Transforms are written before events go out, so callbacks see where bodies ended up. Contacts
  // are copied out of Bullet first, since a callback may remove objects and their manifolds.
  WriteBack();
  std::map<PairKey, Contact> now;
  CollectContacts(now);
  DispatchContacts(std::move(now));
}

void PhysicsWorldImpl::WriteBack() {
  for (auto& [rb, b] : bodies) {
    // Kinematic bodies follow their transforms rather than drive them, and sleeping bodies have
    // not moved.
    if (!b->body || b->kinematic || !b->inWorld || !b->body->isActive()) continue;
    const btTransform& t = b->body->getWorldTransform();
    rb->transform().SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    b->writtenVersion = rb->transform().version();
  }
}

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == 1) return static_cast<ColliderState*>(o->getUserPointer())->collider;
  if (o->getUserIndex() == 2) {
    auto* b = static_cast<BodyState*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    // RebuildBody adds compound children and parts in the same order, so a child number indexes
    // the parts. Without a usable number the first part stands for the body.
    if (childIndex >= 0 && childIndex < static_cast<int>(b->parts.size()))
      return b->parts[static_cast<size_t>(childIndex)]->collider;
    return b->parts.front()->collider;
  }
  return nullptr;
}

static Vec3 VelocityOf(const btCollisionObject* o) {
  if (auto* rb = btRigidBody::upcast(o)) return FromBt(rb->getLinearVelocity());
  return {};
}

// Reduces Bullet's contact points to one record per pair of touching colliders.
void PhysicsWorldImpl::CollectContacts(std::map<PairKey, Contact>& out) {
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      Collider* ca = ColliderOf(oa, p.m_index0);
      Collider* cb = ColliderOf(ob, p.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool trigger = ca->isTrigger || cb->isTrigger;
      // A trigger pair needs real overlap, while a solid pair may be slightly apart: a gap of
      // 0.005 counts as a collision but not as a trigger contact.
      if (p.getDistance() >= (trigger ? 0.0f : kTouchDistance)) continue;
      // The lower address goes first, so a pair has the same key from step to step whichever way
      // round Bullet holds it. The normal and velocities below are swapped to match.
      bool swap = cb < ca;
      PairKey key{swap ? cb : ca, swap ? ca : cb};
      auto [it, fresh] = out.try_emplace(key);
      // The first point that qualifies describes the pair and the rest are ignored.
      if (!fresh) continue;
      Contact& c = it->second;
      c.a = Ref<Collider>(key.a);
      c.b = Ref<Collider>(key.b);
      c.trigger = trigger;
      c.point = FromBt(p.getPositionWorldOnB());
      Vec3 normalOnA = FromBt(p.m_normalWorldOnB);  // points from B towards A
      c.normalOnA = swap ? -normalOnA : normalOnA;
      c.velocityA = VelocityOf(swap ? ob : oa);
      c.velocityB = VelocityOf(swap ? oa : ob);
    }
  }
}

// Compares this step's pairs with the last step's. With AB and BC before and BC and CD now, CD has
// entered and AB has exited. Exits are reported for trigger pairs, while solid pairs end silently.
void PhysicsWorldImpl::DispatchContacts(std::map<PairKey, Contact> now) {
  std::vector<Contact> entered, exited;
  for (auto& [key, c] : now)
    if (!touching.count(key)) entered.push_back(c);
  for (auto& [key, c] : touching)
    if (!now.count(key) && c.trigger) exited.push_back(c);
  // Replaced before any callback runs, so that a callback removing a collider makes DropPairsOf
  // work on the current set.
  touching = std::move(now);
  for (const Contact& c : exited) DeliverTrigger(c, false);
  for (const Contact& c : entered) {
    Collider* a = c.a.Get();
    Collider* b = c.b.Get();
    // A callback before this one may have ended the pair.
    if (!a || !b || !touching.count(PairKey{a, b})) continue;
    if (c.trigger)
      DeliverTrigger(c, true);
    else
      DeliverCollision(c);
  }
}

void PhysicsWorldImpl::DropPairsOf(const std::vector<Collider*>& leaving) {
  if (leaving.empty() || touching.empty()) return;
  std::vector<Contact> exited;
  for (auto it = touching.begin(); it != touching.end();) {
    bool hit = std::find(leaving.begin(), leaving.end(), it->first.a) != leaving.end() ||
               std::find(leaving.begin(), leaving.end(), it->first.b) != leaving.end();
    if (!hit) {
      ++it;
      continue;
    }
    // Exits are gathered while pairs are erased and delivered after the loop, because a callback
    // can change the map being walked.
    if (it->second.trigger) exited.push_back(it->second);
    it = touching.erase(it);
  }
  for (const Contact& c : exited) DeliverTrigger(c, false);
}

void PhysicsWorldImpl::DeliverTrigger(const Contact& c, bool enter) {
  Collider* a = c.a.Get();
  Collider* b = c.b.Get();
  if (!a || !b) return;
  Ref<GameObject> otherOfA(&OtherObject(*b, true));
  Ref<GameObject> otherOfB(&OtherObject(*a, true));
  auto tell = [enter](std::vector<GameObject*> receivers, const Ref<GameObject>& other) {
    std::vector<Ref<Behaviour>> targets;
    for (GameObject* r : receivers)
      for (auto& beh : ActiveBehaviours(*r)) targets.push_back(beh);
    for (auto& t : targets) {
      Behaviour* beh = t.Get();
      GameObject* o = other.Get();
      // Checked again for each target, as an earlier callback may have disabled it or destroyed
      // either side.
      if (!beh || !o || !beh->isActiveAndEnabled()) continue;
      if (enter)
        beh->OnTriggerEnter(*o);
      else
        beh->OnTriggerExit(*o);
    }
  };
  std::vector<GameObject*> ra = Receivers(*a);
  std::vector<GameObject*> rb = Receivers(*b);
  tell(ra, otherOfA);
  tell(rb, otherOfB);
}

void PhysicsWorldImpl::DeliverCollision(const Contact& c) {
  Collider* a = c.a.Get();
  Collider* b = c.b.Get();
  if (!a || !b) return;
  // Each side gets its own view: the normal points towards the receiver and the velocity is its
  // own minus the other's. If A falls at (0, -5, 0) onto a resting B, A is given (0, -5, 0) and B
  // (0, 5, 0).
  Collision forA{&OtherObject(*b, false), b, c.point, c.normalOnA, c.velocityA - c.velocityB};
  Collision forB{&OtherObject(*a, false), a, c.point, -c.normalOnA, c.velocityB - c.velocityA};
  Ref<GameObject> otherA(forA.other), otherB(forB.other);
  Ref<Collider> refA(a), refB(b);
  auto tell = [](std::vector<GameObject*> receivers, Collision data, const Ref<GameObject>& other,
                 const Ref<Collider>& col) {
    std::vector<Ref<Behaviour>> targets;
    for (GameObject* r : receivers)
      for (auto& beh : ActiveBehaviours(*r)) targets.push_back(beh);
    for (auto& t : targets) {
      Behaviour* beh = t.Get();
      // The collision data holds plain pointers, so delivery stops once the other object or
      // collider is gone.
      if (!beh || !other.Get() || !col.Get() || !beh->isActiveAndEnabled()) continue;
      beh->OnCollisionEnter(data);
    }
  };
  std::vector<GameObject*> ra = Receivers(*a);
  std::vector<GameObject*> rb = Receivers(*b);
  tell(ra, forA, otherA, refB);
  tell(rb, forB, otherB, refA);
}

}  // namespace engine
