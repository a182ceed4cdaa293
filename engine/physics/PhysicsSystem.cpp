/*
 * Keeps a Bullet world in line with the engine's colliders and rigidbodies. Adding or changing a
 * component only marks it dirty; Flush later places the dirty colliders and rebuilds the bodies
 * they touch. A solid collider under a body becomes a child of that body's compound shape, while
 * static colliders and triggers get collision objects of their own. User index and user pointer
 * lead from a Bullet object back to its state, which is how the pair filter, queries and contact
 * code find the component. State must leave the Bullet world before it is freed.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

// ColliderOf and CandidateObject compare against the plain numbers 1 and 2, so these values must
// change together with them.
constexpr int kColliderTag = 1;  // collision object user index: user pointer is a ColliderState
constexpr int kBodyTag = 2;      // user pointer is a BodyState

// The tag is checked before the cast because the user pointer is untyped and may hold either kind
// of state.
ColliderState* StateOf(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderTag ? static_cast<ColliderState*>(o->getUserPointer()) : nullptr;
}
BodyState* BodyOf(const btCollisionObject* o) {
  return o->getUserIndex() == kBodyTag ? static_cast<BodyState*>(o->getUserPointer()) : nullptr;
}

// Whether a collision object moves (body, trigger riding a body, character).
bool Moves(const btCollisionObject* o) {
  if (BodyOf(o)) return true;
  ColliderState* s = StateOf(o);
  return s && s->kind != ProxyKind::Static;
}

// Object and layer that a collision object answers for.
GameObject* OwnerOf(const btCollisionObject* o) {
  if (ColliderState* s = StateOf(o)) return &s->collider->gameObject();
  // For pair filtering, a whole body answers with the layer of its Rigidbody's object, whatever
  // layers its parts are on. Queries look at each part's own layer instead.
  if (BodyState* b = BodyOf(o)) return &b->rb->gameObject();
  return nullptr;
}

// Broadphase pairs: only where something moves, the layers collide, and the
// two are not parts of the same body or character.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorldImpl& impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b) return false;
    if (!Moves(a) && !Moves(b)) return false;
    GameObject* oa = OwnerOf(a);
    GameObject* ob = OwnerOf(b);
    if (!oa || !ob) return false;
    if (!impl_.LayersCollide(oa->layer(), ob->layer())) return false;
    // Asked both ways round because the character test in SameMover looks only at its first
    // argument.
    return !SameMover(a, b) && !SameMover(b, a);
  }

 private:
  static bool SameMover(const btCollisionObject* a, const btCollisionObject* b) {
    ColliderState* sa = StateOf(a);
    ColliderState* sb = StateOf(b);
    // A trigger riding a body has its own collision object, so its body is found through the
    // collider state. This keeps it from pairing with the body that carries it.
    BodyState* bodyA = BodyOf(a) ? BodyOf(a) : (sa ? sa->body : nullptr);
    BodyState* bodyB = BodyOf(b) ? BodyOf(b) : (sb ? sb->body : nullptr);
    if (bodyA && bodyA == bodyB) return true;
    // Colliders and bodies placed under a character in the hierarchy do not collide with it.
    if (sa && sa->kind == ProxyKind::Character) {
      GameObject* ob = OwnerOf(b);
      return ob && ob->transform().IsChildOf(sa->collider->transform());
    }
    return false;
  }
  const PhysicsWorldImpl& impl_;
};

// Mirrored objects have negative scale, but shape sizes must be positive.
Vec3 AbsVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

// ---- the system ------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(World& world) : System(world), impl_(std::make_unique<PhysicsWorldImpl>(world)) {}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) { impl_->Step(dt); }

// Gravity and ignored layers set by one scene do not carry over to the next.
void PhysicsSystem::SceneUnloading() { ResetSettings(); }

Vec3 PhysicsSystem::gravity() const { return impl_->gravity; }

void PhysicsSystem::SetGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->dynamics->setGravity(ToBt(g));
  // Bodies opt out of Bullet's world gravity in ApplyBodyParams and hold their own, so setting it
  // on the world alone would not reach them.
  for (auto& [rb, b] : impl_->bodies) {
    (void)rb;
    if (b->body) {
      b->useGravity = !b->useGravity;  // forces the parameters to be applied again
      impl_->ApplyBodyParams(*b);
    }
  }
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Layers index a table of 32 rows with 32 bits each; numbers outside it are ignored without a
  // message.
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // Set in both rows so the order of the layers does not matter: ignoring 3 and 5 sets bit 5 in
  // row 3 and bit 3 in row 5.
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->ignoreMatrix[x] |= 1u << y;
    else
      impl_->ignoreMatrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Pairs that no longer pass are dropped now; new ones appear at the next step.
  struct Drop : btOverlapCallback {
    const btOverlapFilterCallback* filter;
    bool processOverlap(btBroadphasePair& pair) override {
      // Returning true tells Bullet to remove the pair from its cache.
      return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
  } drop;
  drop.filter = impl_->filter.get();
  impl_->broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&drop, impl_->dispatcher.get());
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }

void PhysicsSystem::ResetSettings() {
  SetGravity({0, -9.81f, 0});
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j) IgnoreLayerCollision(i, j, false);
}

void PhysicsSystem::SyncTransforms() {
  // Places pending colliders first, so the full field check that follows covers them as well.
  impl_->Flush();
  impl_->Sync(true);
}

// Counts Bullet objects, not components: a body is one however many solid colliders it has, and
// each placed trigger is another. Pending changes are flushed first so the number is current.
int PhysicsSystem::collisionObjectCount() const {
  impl_->Flush();
  return impl_->dynamics->getNumCollisionObjects();
}

// ---- the Bullet world ---------------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl(World& w) : world(w) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(ToBt(gravity));
  // The step then updates bounds for active objects only, which is why code that moves an object
  // calls updateSingleAabb itself.
  dynamics->setForceUpdateAllAabbs(false);
  filter = std::make_unique<PairFilter>(*this);
  // This callback replaces Bullet's group and mask test for pairs, so the filter groups passed
  // when objects are added do not decide what collides.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // Every object leaves the world before it goes.
  for (int i = dynamics->getNumCollisionObjects() - 1; i >= 0; --i) {
    // Going from the end keeps the index valid while each removal shrinks the array.
    btCollisionObject* o = dynamics->getCollisionObjectArray()[i];
    if (auto* rb = btRigidBody::upcast(o))
      dynamics->removeRigidBody(rb);
    else
      dynamics->removeCollisionObject(o);
  }
  // The components are still there when this world goes, so their pointers into its state are
  // cleared.
  for (auto& [c, s] : colliders) c->physicsState_ = nullptr;
  for (auto& [rb, b] : bodies) rb->physicsState_ = nullptr;
}

void PhysicsWorldImpl::FollowerAdd(ColliderState* s) {
  s->transform = &s->collider->transform();
  followers.push_back(s);
}

// Fills the gap with the last entry, so removal does not keep the order. An entry that is not in
// the list is ignored.
void PhysicsWorldImpl::FollowerRemove(ColliderState* s) {
  auto it = std::find(followers.begin(), followers.end(), s);
  if (it == followers.end()) return;
  *it = followers.back();
  followers.pop_back();
}

// Can be called again for a known collider: its state and serial stay and it is just marked for
// placing anew. Nothing enters the Bullet world until the next Flush.
void PhysicsWorldImpl::AddCollider(Collider* c) {
  auto& slot = colliders[c];
  if (!slot) {
    slot = std::make_unique<ColliderState>();
    slot->collider = c;
    slot->serial = ++nextSerial;
    c->physicsState_ = slot.get();
  }
  dirtyColliders.insert(c);
}

void PhysicsWorldImpl::RemoveCollider(Collider* c) {
  auto it = colliders.find(c);
  if (it == colliders.end()) return;
  dirtyColliders.erase(c);
  // Needs the state while it still exists, so it comes before the erase.
  UnplaceCollider(*it->second);
  c->physicsState_ = nullptr;
  colliders.erase(it);
  // Last, because it runs trigger-exit callbacks, and those should find the bookkeeping finished.
  DropPairsOf({c});
}

void PhysicsWorldImpl::AddBody(Rigidbody* rb) {
  auto& slot = bodies[rb];
  if (!slot) {
    slot = std::make_unique<BodyState>();
    slot->rb = rb;
    slot->serial = ++nextSerial;
    rb->physicsState_ = slot.get();
  }
  dirtyBodies.insert(rb);
  // Colliders below this object may have been placed as static and must now join the body.
  MarkSubtreeDirty(rb->gameObject());
}

void PhysicsWorldImpl::RemoveBody(Rigidbody* rb) {
  auto it = bodies.find(rb);
  if (it == bodies.end()) return;
  BodyState& b = *it->second;
  std::vector<Collider*> leaving;
  for (auto& [c, s] : colliders)
    if (s->body == &b) {
      leaving.push_back(c);
      UnplaceCollider(*s);
      // The next Flush places these colliders again, as static ones or under another body.
      dirtyColliders.insert(c);
    }
  DetachBody(b);
  rb->physicsState_ = nullptr;
  // After the loop, since UnplaceCollider puts the body back into this set for each solid part it
  // removes.
  dirtyBodies.erase(rb);
  bodies.erase(it);
  DropPairsOf(leaving);
}

void PhysicsWorldImpl::MarkSubtreeDirty(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true))
    if (colliders.count(c)) dirtyColliders.insert(c);
}

void PhysicsWorldImpl::Flush() {
  // Keeps the call cheap when nothing changed, as queries and syncs make it each time.
  if (dirtyColliders.empty() && dirtyBodies.empty()) return;
  // Placed in the order they joined, not in the sets' (address) order: Bullet's results
  // follow the order objects enter its world, and a run must repeat itself.
  std::vector<BodyState*> rebuild;
  auto addRebuild = [&rebuild](BodyState* b) {
    if (std::find(rebuild.begin(), rebuild.end(), b) == rebuild.end()) rebuild.push_back(b);
  };
  for (Rigidbody* rb : dirtyBodies)
    if (auto it = bodies.find(rb); it != bodies.end()) addRebuild(it->second.get());
  dirtyBodies.clear();
  std::vector<ColliderState*> dirty;
  dirty.reserve(dirtyColliders.size());
  for (Collider* c : dirtyColliders)
    if (auto it = colliders.find(c); it != colliders.end()) dirty.push_back(it->second.get());
  dirtyColliders.clear();
  std::sort(dirty.begin(), dirty.end(), [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
  for (ColliderState* state : dirty) {
    ColliderState& s = *state;
    // Noted before unplacing, which clears s.body, and again after placing. A collider that moves
    // from one body to another thus causes both to be rebuilt.
    if (s.body && s.kind == ProxyKind::Body) addRebuild(s.body);
    UnplaceCollider(s);
    PlaceCollider(s);
    if (s.body && s.kind == ProxyKind::Body) addRebuild(s.body);
  }
  // Second pass, for the bodies that UnplaceCollider marked during the loop above.
  for (Rigidbody* rb : dirtyBodies)
    if (auto it = bodies.find(rb); it != bodies.end()) addRebuild(it->second.get());
  dirtyBodies.clear();
  std::sort(rebuild.begin(), rebuild.end(), [](const BodyState* x, const BodyState* y) { return x->serial < y->serial; });
  // Done once all colliders are placed, so a body with many changed parts is rebuilt once.
  for (BodyState* b : rebuild) RebuildBody(*b);
  // Many colliders at once (a scene load): rebuild the trees top-down for fast queries.
  if (dirty.size() >= 64) broadphase->optimize();
}

// ---- shapes -------------------------------------------------------------------------

bool PhysicsWorldImpl::BuildShape(ColliderState& s) {
  Collider& c = *s.collider;
  ShapeDesc d = c.shapeDesc();
  Vec3 sc = c.transform().lossyScale();
  // Records what the shape is made from. The sync code compares these copies with the live
  // component to see when a rebuild is due.
  s.desc = d;
  s.scale = sc;
  s.trigger = c.isTrigger;
  // The shape goes before the mesh data because a mesh shape points into it.
  s.shape.reset();
  s.mesh.reset();
  Vec3 a = AbsVec(sc);
  switch (d.shape) {
    case ColliderShape::Box: {
      // Size (2, 1, 4) with scale (1, -2, 1) gives half extents (1, 1, 2). The floor on the next
      // line keeps a flat box from having no thickness.
      Vec3 half = AbsVec(Scale(d.size, sc)) * 0.5f;
      half = Max(half, Vec3::One() * 1e-4f);
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin lies inside the box, so it must stay below the thinnest half extent: 0.02 there
      // gives a margin of 0.01 instead of 0.04.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      s.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      // A sphere cannot be stretched, so the largest axis scale is used: radius 0.5 with scale (1,
      // 3, 2) becomes 1.5.
      s.shape = std::make_unique<btSphereShape>(std::max(1e-4f, d.radius * std::max({a.x, a.y, a.z})));
      break;
    case ColliderShape::Capsule: {
      int ax = d.direction;
      // The radius takes the larger scale of the two axes across the capsule. The height includes
      // both caps while Bullet wants just the cylinder between them: height 2 and radius 0.5 give
      // 1, and height 0.8 gives 0, a plain sphere.
      float r = std::max(1e-4f, d.radius * std::max(a[(ax + 1) % 3], a[(ax + 2) % 3]));
      float cyl = std::max(0.0f, d.height * a[ax] - 2 * r);
      if (ax == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (ax == 2)
        s.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      else
        s.shape = std::make_unique<btCapsuleShape>(r, cyl);
      break;
    }
    case ColliderShape::Mesh: {
      if (!d.vertices || !d.indices || d.indices->size() < 3) return false;
      // Bullet's vertex array keeps pointers instead of copying, so scaled vertices and indices
      // are stored in the state and must stay unchanged as long as the shape exists.
      s.meshVertices.clear();
      for (const Vec3& v : *d.vertices) {
        Vec3 p = Scale(v, sc);
        s.meshVertices.insert(s.meshVertices.end(), {p.x, p.y, p.z});
      }
      s.meshIndices.assign(d.indices->begin(), d.indices->end());
      s.mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(d.vertices->size()), s.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
      break;
    }
    case ColliderShape::Character:
      return false;
  }
  return true;
}

static btTransform ColliderPose(const Collider& c, Vec3 scale, Vec3 center) {
  const Transform& t = c.transform();
  Quat r = t.rotation();
  return PoseBt(t.position() + r * Scale(center, scale), r);
}

// Expects a state that UnplaceCollider has cleared. An inactive collider ends here without being
// placed, and what an active one becomes depends on its type, its body and its trigger flag.
void PhysicsWorldImpl::PlaceCollider(ColliderState& s) {
  Collider& c = *s.collider;
  s.usable = true;
  if (!c.isActiveAndEnabled()) return;
  if (auto* cc = dynamic_cast<CharacterController*>(&c)) {
    (void)cc;
    s.kind = ProxyKind::Character;
    RefreshCharacter(s);
    return;
  }
  Rigidbody* rb = c.attachedRigidbody();
  // A Rigidbody that is not registered here counts as no body, so its colliders are placed as
  // static.
  auto bit = rb ? bodies.find(rb) : bodies.end();
  BodyState* body = bit == bodies.end() ? nullptr : bit->second.get();
  if (!BuildShape(s)) {
    s.usable = false;
    return;
  }
  if (body && s.desc.shape == ColliderShape::Mesh) {
    Log::Warn("MeshCollider on \"" + c.name() +
              "\" is under a Rigidbody; mesh colliders are for static geometry and it was left out.");
    s.usable = false;
    return;
  }
  s.body = body;
  s.version = c.transform().version();
  if (body && !s.trigger) {
    s.kind = ProxyKind::Body;  // the body's compound picks it up in RebuildBody
    return;
  }
  s.kind = body ? ProxyKind::BodyTrigger : ProxyKind::Static;
  // Contact response is a flag of the whole collision object, so a trigger under a body cannot be
  // a part of the solid compound and needs its own object.
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(ColliderPose(c, s.scale, s.desc.center));
  s.object->setUserIndex(kColliderTag);
  s.object->setUserPointer(&s);
  int flags = s.kind == ProxyKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.object->setCollisionFlags(flags);
  dynamics->addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  // Static objects sleep so the step skips their bounds; triggers riding a body stay awake.
  s.object->forceActivationState(s.kind == ProxyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  s.inWorld = true;
  FollowerAdd(&s);
  if (body) body->triggers.push_back(&s);
}

// Takes the collider out of the world, the followers and its body, and resets the state. A second
// call finds no object and no body and does nothing more.
void PhysicsWorldImpl::UnplaceCollider(ColliderState& s) {
  if (s.object) {
    if (s.inWorld) dynamics->removeCollisionObject(s.object.get());
    FollowerRemove(&s);
    s.object.reset();
  }
  if (s.body) {
    auto& t = s.body->triggers;
    t.erase(std::remove(t.begin(), t.end(), &s), t.end());
    if (s.kind == ProxyKind::Body) {
      // Reads the shape and child index, so it must run before they are reset below.
      LeaveCompound(*s.body, s);
      dirtyBodies.insert(s.body->rb);
    }
  }
  s.inWorld = false;
  s.body = nullptr;
  s.childIndex = -1;
  s.kind = ProxyKind::Static;
}

// ---- bodies -------------------------------------------------------------------------

// A part leaving its body: the compound and the part list must not keep its
// shape or state, which may be freed before the body is rebuilt.
void PhysicsWorldImpl::LeaveCompound(BodyState& b, ColliderState& s) {
  auto& parts = b.parts;
  parts.erase(std::remove(parts.begin(), parts.end(), &s), parts.end());
  // A negative index means the part was assigned to the body but has not been added to a compound
  // yet.
  if (!b.compound || !s.shape || s.childIndex < 0) return;
  b.compound->removeChildShape(s.shape.get());
  // Bullet may move another child into the freed slot, so the remaining indices are read again
  // from the compound.
  for (ColliderState* p : parts) {
    p->childIndex = -1;
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
      if (b.compound->getChildShape(i) == p->shape.get()) p->childIndex = i;
  }
}

// Takes the body out of the world but keeps its Bullet object, from which RebuildBody reads the
// velocity. The parts still name this body in their own state, which is how they are found again.
void PhysicsWorldImpl::DetachBody(BodyState& b) {
  if (b.body && b.inWorld) dynamics->removeRigidBody(b.body.get());
  b.inWorld = false;
  for (ColliderState* p : b.parts) {
    p->childIndex = -1;
    p->inWorld = false;
  }
  b.parts.clear();
}

void PhysicsWorldImpl::RebuildBody(BodyState& b) {
  Rigidbody& rb = *b.rb;
  btTransform pose = PoseBt(rb.transform().position(), rb.transform().rotation());
  // Carried across the rebuild so that gaining or losing a collider does not stop a moving body.
  btVector3 linear(0, 0, 0), angular(0, 0, 0);
  if (b.body) {
    linear = b.body->getLinearVelocity();
    angular = b.body->getAngularVelocity();
  }
  DetachBody(b);
  b.compound = std::make_unique<btCompoundShape>();
  // Child poses are relative to the body: with the body at (0, 5, 0) and a collider at (0, 6, 0),
  // both unrotated, the child sits at (0, 1, 0).
  btTransform inv = pose.inverse();
  for (auto& [c, s] : colliders) {
    (void)c;
    if (s->body != &b || s->kind != ProxyKind::Body || !s->shape) continue;
    s->childIndex = b.compound->getNumChildShapes();
    b.compound->addChildShape(inv * ColliderPose(*s->collider, s->scale, s->desc.center), s->shape.get());
    s->inWorld = true;
    b.parts.push_back(s.get());
  }
  btCollisionShape* shape = b.compound.get();
  if (b.parts.empty()) {
    // A Bullet body needs some shape, so one without solid colliders gets a small sphere in place
    // of an empty compound.
    if (!b.empty) b.empty = std::make_unique<btSphereShape>(0.05f);
    shape = b.empty.get();
  }
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyTag);
    b.body->setUserPointer(&b);
  }
  b.body->setCollisionShape(shape);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.body->setLinearVelocity(linear);
  b.body->setAngularVelocity(angular);
  b.kinematic = !rb.isKinematic;  // forces ApplyBodyParams to set every parameter
  // The body is out of the world at this point, so flags and mass are settled before addRigidBody
  // reads them.
  ApplyBodyParams(b);
  if (b.parts.empty()) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  dynamics->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  b.writtenVersion = rb.transform().version();
}

// Compares the component with the values last applied and passes on just the differences, which
// keeps it cheap enough for every sync. Needs an existing Bullet body.
void PhysicsWorldImpl::ApplyBodyParams(BodyState& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  float dt = world.time().fixedDeltaTime > 0 ? world.time().fixedDeltaTime : 0.02f;
  bool kinematicChanged = b.kinematic != rb.isKinematic;
  bool massChanged = b.mass != rb.mass || kinematicChanged;
  if (kinematicChanged) {
    bool wasInWorld = b.inWorld;
    // Taken out while its flags change, because Bullet reads them when a body is added.
    if (wasInWorld) dynamics->removeRigidBody(&body);
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      btTransform pose = PoseBt(rb.transform().position(), rb.transform().rotation());
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
    }
    body.setCollisionFlags(flags);
    b.kinematic = rb.isKinematic;
    if (wasInWorld) dynamics->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.forceActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.activate(true);
  }
  if (massChanged) {
    b.mass = rb.mass;
    // Bullet treats zero mass as immovable, which suits a kinematic body. A dynamic one gets at
    // least 1e-4 so that it can still move.
    float m = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (m > 0) {
      // Without parts, the inertia is that of a solid sphere, 2/5 * m * r * r with radius 0.05, or
      // 0.001 for mass 1.
      if (b.parts.empty())
        inertia = btVector3(1, 1, 1) * (0.4f * m * 0.05f * 0.05f);
      else
        b.compound->calculateLocalInertia(m, inertia);
    }
    body.setMassProps(m, inertia);
    body.updateInertiaTensor();
  }
  if (massChanged || b.useGravity != rb.useGravity) {
    b.useGravity = rb.useGravity;
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores gravity as a force computed from the current mass, so this follows
    // setMassProps and is repeated whenever the mass changes.
    body.setGravity(rb.useGravity && !rb.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  }
  if (b.drag != rb.drag || b.angularDrag != rb.angularDrag || b.fixedStep != dt || massChanged) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.fixedStep = dt;
    // Per-second drag (v /= 1 + drag * dt each step) as Bullet's damping factor.
    auto damping = [dt](float drag) {
      if (drag <= 0) return 0.0f;
      // Bullet multiplies velocity by (1 - damping) to the power dt, so the wanted factor per step
      // is raised to 1 / dt. Drag 1 at 0.02 s wants 1 / 1.02 = 0.980 per step; to the power 50
      // that is about 0.372, so the damping is about 0.628.
      return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
    };
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
  }
  // massChanged is part of the test so that a rebuilt body, for which RebuildBody forces a change,
  // gets its angular factor set even if the flag is the same.
  if (b.freezeRotation != rb.freezeRotation || massChanged) {
    b.freezeRotation = rb.freezeRotation;
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
  }
}

}  // namespace engine
