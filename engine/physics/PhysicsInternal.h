#pragma once
// Bullet-side state of the physics system. Included only by the physics
// module's own .cpp files: no Bullet type leaks into the public headers.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class World;
class GameObject;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform PoseBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

enum class ProxyKind { Static, Body, BodyTrigger, Character };

struct BodyState;

// One collider's place in the Bullet world: its own collision object
// (static, trigger moving with a body, character), or a child of a body's
// compound shape.
struct ColliderState {
  Collider* collider = nullptr;
  unsigned long serial = 0;  // order of joining the world: what is placed first, when several are
  BodyState* body = nullptr;  // set when part of (or moving with) a body
  ProxyKind kind = ProxyKind::Static;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btCollisionObject> object;  // own object, or null when a compound child
  int childIndex = -1;
  ShapeDesc desc;
  Vec3 scale{1, 1, 1};
  bool trigger = false;
  const Transform* transform = nullptr;  // the collider's transform (cached for the per-step check)
  unsigned version = 0;  // transform version the pose was taken from
  bool inWorld = false;
  bool usable = true;  // false: left out of the world (a mesh on a body)
  // Character controllers only: the capsule used for sweeps (radius + skin).
  std::unique_ptr<btConvexShape> sweepShape;
  float sweepRadius = 0, sweepHalfCylinder = 0;
};

struct BodyState {
  Rigidbody* rb = nullptr;
  unsigned long serial = 0;  // order of joining the world
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> parts;     // compound children, by child index
  std::vector<ColliderState*> triggers;  // trigger colliders moving with the body
  bool kinematic = false;
  float mass = 1, drag = 0, angularDrag = 0, fixedStep = 0.02f;
  bool useGravity = true, freezeRotation = false;
  unsigned writtenVersion = 0;
  bool inWorld = false;
};

// A touching pair of colliders, keyed by the two collider pointers.
struct PairKey {
  Collider* a;
  Collider* b;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct Contact {
  Ref<Collider> a, b;
  bool trigger = false;
  Vec3 point{}, normalOnA{};
  Vec3 velocityA{}, velocityB{};
};

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(World& w);
  ~PhysicsWorldImpl();

  World& world;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;

  Vec3 gravity{0, -9.81f, 0};
  unsigned ignoreMatrix[32] = {};

  std::unordered_map<Collider*, std::unique_ptr<ColliderState>> colliders;
  std::unordered_map<Rigidbody*, std::unique_ptr<BodyState>> bodies;
  // Standalone colliders whose pose follows their transform (static ones, characters).
  std::vector<ColliderState*> followers;
  std::unordered_set<Collider*> dirtyColliders;
  std::unordered_set<Rigidbody*> dirtyBodies;

  std::map<PairKey, Contact> touching;  // pairs touching at the last step

  size_t fieldCursor = 0;  // round-robin position of the field check
  unsigned long nextSerial = 0;
  long syncedFrame = -1;
  float syncedFixedTime = -1;
  bool inStep = false;

  // ---- membership ------------------------------------------------------------
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void MarkSubtreeDirty(GameObject& root);
  void Flush();
  void PlaceCollider(ColliderState& s);
  void UnplaceCollider(ColliderState& s);
  void RebuildBody(BodyState& b);
  void DetachBody(BodyState& b);
  void LeaveCompound(BodyState& b, ColliderState& s);
  void ApplyBodyParams(BodyState& b);
  bool BuildShape(ColliderState& s);
  void FollowerAdd(ColliderState* s);
  void FollowerRemove(ColliderState* s);

  // ---- stepping --------------------------------------------------------------
  void SyncIfStale();
  void Sync(bool everyField = false);
  void SyncFollower(ColliderState& s);
  void CheckFields(ColliderState& s);
  void SyncBody(BodyState& b);
  void Step(float dt);
  void WriteBack();
  void CollectContacts(std::map<PairKey, Contact>& out);
  void DispatchContacts(std::map<PairKey, Contact> now);
  void DropPairsOf(const std::vector<Collider*>& leaving);
  void DeliverTrigger(const Contact& c, bool enter);
  void DeliverCollision(const Contact& c);

  // ---- queries ---------------------------------------------------------------
  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
  bool Accepts(const Collider* c, unsigned mask, bool triggers) const;
  float ClipToWorld(Vec3 origin, Vec3 dir, float maxDistance) const;
  void FillHit(RaycastHit& hit, Collider* c, Vec3 point, Vec3 normal, float distance) const;

  // ---- characters ------------------------------------------------------------
  void RefreshCharacter(ColliderState& s);
  CollisionFlags MoveCharacter(CharacterController& cc, Vec3 motion, std::vector<ControllerHit>& hits);

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (ignoreMatrix[a] & (1u << b)) == 0;
  }
};

}  // namespace engine
