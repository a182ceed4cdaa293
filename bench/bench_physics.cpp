// Physics costs: a field of 1,000 static boxes with one character.
//   - one fixed step with one character move and three rays
//   - 10,000 rays
// Each is measured through the engine and as the same work written directly on
// Bullet, in this program, so the engine's overhead reads as the ratio.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using engine::Vec3;

constexpr int kBoxes = 1000;
constexpr float kSpacing = 2.0f;
constexpr float kStep = 0.02f;

// Lays the boxes out in rows of 32, centred 0.5 m up so that they rest on the floor. Box 527 is
// row 16, column 15, at x = -2, z = 0; the last row holds only 8 boxes.
Vec3 BoxPosition(int i) {
  int row = i / 32, col = i % 32;
  // Lanes of boxes with a clear row every fourth, where the character walks.
  return {static_cast<float>(col) * kSpacing - 32.0f, 0.5f, static_cast<float>(row) * kSpacing - 32.0f};
}
constexpr float kLaneZ = 0.9f;  // between rows 16 (z = 0) and 17 (z = 2)

// The character's walk: back and forth along the lane, pressing into the boxes on one side.
Vec3 WalkVelocity(long i) { return {((i / 200) % 2 == 0) ? 4.0f : -4.0f, -1.0f, 1.0f}; }

// Each index turns the ray by 0.618 of a circle, which spreads directions evenly without a random
// generator, so both versions cast identical rays. The downward part cycles through seven values,
// from 0.05 to about 0.31 before normalising.
Vec3 RayDirection(int i) {
  float a = static_cast<float>(i) * 0.61803f * 6.2831853f;
  float down = 0.05f + 0.3f * static_cast<float>(i % 7) / 7.0f;
  return Vec3{std::cos(a), -down, std::sin(a)}.Normalized();
}

// ---- through the engine ----------------------------------------------------------------

struct EngineScene {
  engine::World world;
  // Owned by the player object in the world, so it is valid only as long as world lives.
  engine::CharacterController* cc = nullptr;

  EngineScene() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    auto* floor = world.Spawn("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // Full edge lengths here; RawScene gives Bullet half of each for the same floor.
    floor->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    for (int i = 0; i < kBoxes; ++i) {
      auto* box = world.Spawn("Box");
      box->transform().SetPosition(BoxPosition(i));
      box->AddComponent<engine::BoxCollider>();
    }
    auto* player = world.Spawn("Player");
    player->transform().SetPosition({0, 1.0f, kLaneZ});
    cc = player->AddComponent<engine::CharacterController>();
    // RawScene's capsule repeats these numbers by hand, so change both together: radius 0.4 + 0.02
    // skin = 0.42, and 1.8 - 2 * 0.4 = 1.0 between the cap centres.
    cc->height = 1.8f;
    cc->radius = 0.4f;
    cc->skinWidth = 0.02f;
    // Ten untimed steps let the scene settle before a benchmark starts its loop.
    for (int i = 0; i < 10; ++i) world.Step(kStep);
  }
};

void BM_EngineStepMoveThreeRays(benchmark::State& state) {
  EngineScene s;
  long i = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    // One step is 0.08 m along the lane, so the walk covers at most 16 m before it turns after 200
    // steps. Moving first makes the rays start from the new position.
    s.cc->Move(WalkVelocity(i++) * kStep);
    Vec3 eye = s.cc->transform().position() + Vec3{0, 0.7f, 0};
    benchmark::DoNotOptimize(engine::Physics::Raycast(s.world, eye, {1, 0, 0}, hit, 50.0f));
    benchmark::DoNotOptimize(engine::Physics::Raycast(s.world, eye, {0, -1, 0}, hit));
    benchmark::DoNotOptimize(engine::Physics::Raycast(s.world, eye, Vec3{20, -1.2f, 20}.Normalized(), hit));
    s.world.Step(kStep);
  }
}
BENCHMARK(BM_EngineStepMoveThreeRays)->Unit(benchmark::kMicrosecond);

void BM_EngineTenThousandRays(benchmark::State& state) {
  EngineScene s;
  engine::RaycastHit hit;
  for (auto _ : state) {
    int hits = 0;
    // The rays start at 1.5 m, above the 1 m boxes, so the downward tilt decides how far each
    // travels before it can meet a box or the floor.
    for (int i = 0; i < 10000; ++i)
      hits += engine::Physics::Raycast(s.world, {0, 1.5f, kLaneZ}, RayDirection(i), hit, 60.0f);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_EngineTenThousandRays)->Unit(benchmark::kMillisecond);

// ---- the same on raw Bullet -----------------------------------------------------------

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Bullet's world keeps plain pointers to the parts it is given, so they are declared before it and
// destroyed after it. The collision objects come later and die first, which is why the destructor
// takes them out of the world.
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(50, 0.5f, 50)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  // Bullet's capsule height counts only the distance between the cap centres; the whole shape is
  // 1.0 + 2 * 0.42 = 1.84 m high.
  btCapsuleShape capsule{0.42f, 1.0f};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btCollisionObject character;
  // Half the capsule is 0.92 m, so it starts 0.01 m clear of the floor.
  Vec3 pos{0, 0.93f, kLaneZ};
  bool grounded = false;

  RawScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Otherwise Bullet recomputes the bounds of all objects, static ones too, on every step. With
    // this off it skips sleeping objects.
    world.setForceUpdateAllAabbs(false);
    AddStatic(&floorShape, {0, -0.5f, 0});
    for (int i = 0; i < kBoxes; ++i) AddStatic(&boxShape, BoxPosition(i));
    character.setCollisionShape(&capsule);
    character.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    character.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
    world.addCollisionObject(&character, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    character.forceActivationState(DISABLE_DEACTIVATION);
    // With zero substeps allowed, Bullet takes a single step of exactly kStep instead of dividing
    // the time into its own fixed steps.
    for (int i = 0; i < 10; ++i) world.stepSimulation(kStep, 0);
  }
  ~RawScene() {
    world.removeCollisionObject(&character);
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  // The shape is borrowed and shared between boxes, so it must outlive them. The object is held by
  // unique_ptr because the world stores its address, which must not change when the vector grows.
  void AddStatic(btCollisionShape* shape, Vec3 p) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Leaving static objects out of the mask keeps the boxes from forming pairs with each other or
    // the floor.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Puts the object to sleep so that the step leaves its bounds alone.
    o->forceActivationState(ISLAND_SLEEPING);
    objects.push_back(std::move(o));
  }

  // Finds the nearest surface that blocks the motion. The character is excluded because the sweep
  // starts inside its own shape.
  struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 dir;
    Sweep(const btCollisionObject* s, btVector3 d)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), self(s), dir(d) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return p->m_clientObject != self; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world) override {
      btVector3 n = world ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Surfaces the motion runs along or away from do not block. Moving along x beside a wall
      // whose normal is -z gives a dot product of 0, so the character can slide on while touching
      // it.
      if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
      return ClosestConvexResultCallback::addSingleResult(r, true);
    }
  };
  struct Pen : btCollisionWorld::ContactResultCallback {
    float depth = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet reports overlap as a negative distance, so the sign is turned and the deepest value
      // kept.
      depth = std::max(depth, -cp.getDistance());
      return 0;
    }
  };

  // Sweeps the capsule along the move and, after a hit, spends what is left along the surface, for
  // at most four sweeps. Changes pos, and only ever sets landed to true, so the caller must clear
  // it first.
  void Slide(Vec3 move, bool down, bool& landed) {
    Vec3 remaining = move;
    for (int i = 0; i < 4; ++i) {
      float len = remaining.Length();
      // Also keeps the division below from running on a zero length.
      if (len < 1e-6f) break;
      Vec3 dir = remaining / len;
      Sweep cb(&character, Bt(dir));
      world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), Bt(pos)),
                            btTransform(btQuaternion::getIdentity(), Bt(pos + remaining)), cb);
      if (!cb.hasHit()) {
        pos += remaining;
        break;
      }
      // Stops 2 mm short of the surface: a 0.08 m move hit halfway travels 0.038 m. The clamp
      // prevents a step backwards when the surface is nearer than that.
      float travel = std::max(0.0f, cb.m_closestHitFraction * len - 0.002f);
      pos += dir * travel;
      Vec3 n = Ev(cb.m_hitNormalWorld);
      // On the downward leg, ground up to about 45 degrees ends the move, so the character does
      // not creep down gentle slopes.
      if (down && n.y > 0.7f) {
        landed = true;
        break;
      }
      Vec3 left = dir * (len - travel);
      // Removes the part pointing into the surface: (0.04, 0, 0.01) against normal (0, 0, -1)
      // leaves (0.04, 0, 0).
      remaining = left - n * engine::Dot(left, n);
    }
  }
  // Moves in three legs: up by the step height, sideways, then down, which lets a grounded
  // character climb low ledges. With motion (0.08, -0.02, 0.02) and nothing overhead it rises 0.3,
  // slides, then drops up to 0.32.
  void Move(Vec3 motion) {
    character.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
    Pen pen;
    world.contactTest(&character, pen);
    benchmark::DoNotOptimize(pen.depth);
    bool landed = false;
    float step = grounded ? 0.3f : 0.0f;
    Vec3 before = pos;
    Slide({0, step, 0}, false, landed);
    // Measures the real rise, since a ceiling may cut it short and the way down must undo only
    // that much.
    float stepped = std::max(0.0f, pos.y - before.y);
    Slide({motion.x, 0, motion.z}, false, landed);
    Slide({0, -(stepped + std::max(-motion.y, 0.0f)), 0}, true, landed);
    grounded = landed;
    character.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
    // The character's bounds are refreshed here so that queries before the next step find it at
    // its new place.
    world.updateSingleAabb(&character);
  }
  // Pass a unit direction, or length no longer means metres.
  bool Ray(Vec3 from, Vec3 dir, float length) {
    btVector3 a = Bt(from), b = Bt(from + dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    world.rayTest(a, b, cb);
    return cb.hasHit();
  }
};

void BM_RawBulletStepMoveThreeRays(benchmark::State& state) {
  RawScene s;
  long i = 0;
  for (auto _ : state) {
    // Follows the engine version's order of move, three rays and step, so that the two timings
    // compare.
    s.Move(WalkVelocity(i++) * kStep);
    Vec3 eye = s.pos + Vec3{0, 0.7f, 0};
    benchmark::DoNotOptimize(s.Ray(eye, {1, 0, 0}, 50.0f));
    benchmark::DoNotOptimize(s.Ray(eye, {0, -1, 0}, 200.0f));
    benchmark::DoNotOptimize(s.Ray(eye, Vec3{20, -1.2f, 20}.Normalized(), 200.0f));
    s.world.stepSimulation(kStep, 0);
  }
}
BENCHMARK(BM_RawBulletStepMoveThreeRays)->Unit(benchmark::kMicrosecond);

void BM_RawBulletTenThousandRays(benchmark::State& state) {
  RawScene s;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += s.Ray({0, 1.5f, kLaneZ}, RayDirection(i), 60.0f);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_RawBulletTenThousandRays)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
