/*
 * Checks what a Rigidbody does to an object with colliders: how it answers forces, drag and
 * gravity, when it counts as static, and what is left once parts are destroyed or switched off.
 * The fixture tests share one pattern: set up objects in the world, advance it with Steps, then
 * read back positions, velocities or ray hits. A step is 0.02 s, so 50 steps make one second and
 * the expected values follow from step counts. The determinism test builds its own World for every
 * run and compares the results exactly.
 */
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, ForcePushesABodyOffTheEdgeAndItFalls) {
  Box("Table", {0, -0.5f, 0}, {4, 1, 4});  // top at 0, edge at x = 2
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->mass = 2;
  // Lets the crate settle before the push, so that the resting height is checked apart from the
  // fall. Its half height of 0.5 on a top at 0 puts the center at 0.5.
  Steps(20);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f) << "rests on the table";
  for (int i = 0; i < 40; ++i) {
    // The force is added again before each step to keep the push going. Without friction, 50 m/s^2
    // over 0.8 s would cover 0.5 * 50 * 0.64 = 16 m, far past the edge at x = 2.
    rb->AddForce({100, 0, 0});  // 50 m/s^2 for 0.8 s, well beyond friction
    Steps(1);
  }
  Steps(50);
  EXPECT_GT(crate->transform().position().x, 2.0f);
  EXPECT_LT(crate->transform().position().y, -1.0f) << "fell off";
  EXPECT_LT(rb->velocity().y, -1.0f);
}

// A body losing a part and then itself in one pass (end-of-frame destroys, or a
// whole object going) must not touch the freed part. ASan catches the old fault.
TEST_F(BodyTest, PartAndBodyRemovedTogetherLeaveNothingBehind) {
  GameObject* crate = world.Spawn("Crate");
  auto* box = crate->AddComponent<BoxCollider>();
  auto* sphere = crate->AddComponent<SphereCollider>();
  sphere->center = {0, 2, 0};
  auto* rb = crate->AddComponent<Rigidbody>();
  // Kinematic keeps the crate at its height, so the rays below still aim at the right places after
  // the steps.
  rb->isKinematic = true;
  Steps(2);
  EXPECT_TRUE(Physics::Raycast(world, {0, 2, -5}, {0, 0, 1}));
  // Both destroys come before the next step, so the collider and the body go in the same pass. The
  // ray at y = 2 can only meet the sphere and the one at y = 0 tests the box, which tells the two
  // parts apart.
  world.Destroy(sphere);
  world.Destroy(rb);
  Steps(2);
  EXPECT_FALSE(Physics::Raycast(world, {0, 2, -5}, {0, 0, 1})) << "the removed sphere is gone";
  EXPECT_TRUE(Physics::Raycast(world, {0, 0, -5}, {0, 0, 1})) << "the box stays, now static";
  world.Destroy(box);
  Steps(1);
  EXPECT_FALSE(Physics::Raycast(world, {0, 0, -5}, {0, 0, 1}));
}

TEST_F(BodyTest, ImpulseChangesVelocityAtOnceByMomentumOverMass) {
  Physics::SetGravity(world, {0, 0, 0});
  GameObject* ball = world.Spawn("Ball");
  ball->AddComponent<SphereCollider>();
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->mass = 4;
  // An impulse is divided by the mass: 8 / 4 = 2 m/s. VelocityChange below leaves the mass out, so
  // 3 stays 3. Both are read back with no step in between.
  rb->AddForce({8, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
  rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-4f);
  // Replaces the whole velocity, including the 3 m/s upwards. With gravity off, 1 m/s over 50
  // steps of 0.02 s is 1 m.
  rb->SetVelocity({1, 0, 0});
  Steps(50);
  EXPECT_NEAR(ball->transform().position().x, 1.0f, 0.01f);
}

TEST_F(BodyTest, KinematicFreezesTheBodyAndReleasingLetsItFall) {
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(30);
  EXPECT_NEAR(crate->transform().position().y, 5.0f, 1e-5f);
  rb->SetKinematic(false);
  // 0.6 s of free fall at 9.81 m/s^2 is about 1.8 m, which takes the crate from 5 to about 3.2.
  Steps(30);
  EXPECT_LT(crate->transform().position().y, 3.5f);
  rb->isKinematic = true;  // frozen where it is, and a script may place it
  Steps(1);
  float y = crate->transform().position().y;
  Steps(20);
  EXPECT_NEAR(crate->transform().position().y, y, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f);
  crate->transform().SetPosition({0, 10, 0});
  rb->isKinematic = false;
  // One step of fall is only about 4 mm, so the height must lie just under 10. A body that went
  // back to its old simulated place would be far below 9.9.
  Steps(1);
  EXPECT_GT(crate->transform().position().y, 9.9f) << "released from where it was put";
  EXPECT_LT(crate->transform().position().y, 10.0f);
}

TEST_F(BodyTest, BodyAddedAndRemovedAtRunTime) {
  Floor(0);
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Steps(20);
  EXPECT_NEAR(crate->transform().position().y, 3.0f, 1e-5f) << "static without a body";
  auto* rb = crate->AddComponent<Rigidbody>();
  Steps(100);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "fell once it had a body";
  EXPECT_FALSE(crate->GetComponent<BoxCollider>()->ContributesToNavigation());
  world.Destroy(rb);
  // The body has to be gone before the crate is lifted again, or it would fall from the new place.
  Steps(1);
  crate->transform().SetPosition({0, 3, 0});
  Steps(20);
  EXPECT_NEAR(crate->transform().position().y, 3.0f, 1e-5f) << "static again";
  EXPECT_TRUE(crate->GetComponent<BoxCollider>()->ContributesToNavigation());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject, crate);
  // The ray comes from above and meets the top face: center 3 plus half height 0.5.
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(BodyTest, DeactivatedBodyLeavesTheWorldAndComesBack) {
  Floor(0);
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  int before = PhysicsSystem::Of(world).collisionObjectCount();
  crate->SetActive(false);
  // The count is read before any step, so deactivating must take the object out at once.
  EXPECT_EQ(PhysicsSystem::Of(world).collisionObjectCount(), before - 1);
  Steps(20);
  EXPECT_NEAR(crate->transform().position().y, 3.0f, 1e-5f);
  crate->SetActive(true);
  Steps(100);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, DragSlowsAndGravityFollowsTheSettings) {
  GameObject* settings = world.Spawn("Settings");
  auto* ps = settings->AddComponent<PhysicsSettings>();
  ps->gravity = {0, -2, 0};
  // Copies the component's gravity into the world; the check below reads it back from there.
  ps->Apply();
  EXPECT_EQ(Physics::gravity(world), (Vec3{0, -2, 0}));
  GameObject* a = world.Spawn("A");
  a->AddComponent<SphereCollider>();
  a->AddComponent<Rigidbody>();
  GameObject* b = world.Spawn("B");
  b->transform().SetPosition({5, 0, 0});
  b->AddComponent<SphereCollider>();
  auto* rb = b->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->drag = 2;
  rb->SetVelocity({1, 0, 0});
  Steps(50);  // one second
  // Stepwise integration lands slightly beyond the formula, at about -1.02, which the tolerance
  // allows for.
  EXPECT_NEAR(a->transform().position().y, -1.0f, 0.05f) << "0.5 g t^2 with g = 2";
  EXPECT_NEAR(b->transform().position().y, 0.0f, 1e-5f);
  // Drag 2 over one second leaves about e^-2 = 0.135 of the starting 1 m/s, between the two
  // bounds.
  EXPECT_LT(rb->velocity().x, 0.3f);
  EXPECT_GT(rb->velocity().x, 0.05f);
}

TEST_F(BodyTest, TeleportedDynamicBodyStartsFromItsNewPlace) {
  Floor(0);
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  Steps(10);
  // Writes the transform of a body that is being simulated. The new place must win over the body's
  // own pose, or the next steps would carry the crate back to the origin.
  crate->transform().SetPosition({8, 0.5f, 8});
  Steps(10);
  EXPECT_NEAR(crate->transform().position().x, 8.0f, 0.01f);
  EXPECT_NEAR(crate->transform().position().z, 8.0f, 0.01f);
}

// A run repeats itself: a heap of crates tumbling onto each other comes to
// rest the same way however the memory they live in happens to be laid out.
TEST(BodyDeterminism, APileFallsTheSameWayEveryTime) {
  auto pile = [](size_t spacer) {
    std::vector<std::unique_ptr<char[]>> padding;  // shifts where the next objects are allocated
    // The blocks grow in size (48, 64, 80 bytes for a spacer of 3) and are held until the run
    // ends, so the allocator cannot hand their memory to the world's objects.
    for (size_t i = 0; i < spacer; ++i) padding.emplace_back(new char[48 + 16 * i]);
    World world;
    GameObject* floor = world.Spawn("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    std::vector<GameObject*> crates;
    for (int i = 0; i < 24; ++i) {
      GameObject* crate = world.Spawn("Crate" + std::to_string(i));
      // The 1.05 m spacing leaves a 5 cm gap between crates 1 m high, so none overlap at the
      // start, while the sideways offsets make the stack topple. Crate 5, for example, starts at
      // (0.6, 5.85, 0.2).
      crate->transform().SetPosition({0.3f * static_cast<float>(i % 3), 0.6f + 1.05f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
      crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
      crate->AddComponent<Rigidbody>()->mass = 1;
      if (i % 4 == 0) padding.emplace_back(new char[200 + 40 * spacer]);
      crates.push_back(crate);
    }
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60.0f);
    std::vector<Vec3> rest;
    for (GameObject* c : crates) rest.push_back(c->transform().position());
    return rest;
  };
  const std::vector<Vec3> first = pile(0);
  for (size_t spacer : {3u, 17u, 41u}) {
    SCOPED_TRACE(spacer);
    // Compares every position with no tolerance, in spawn order; a difference in the last bit of
    // one coordinate fails.
    EXPECT_EQ(pile(spacer), first);
  }
}

}  // namespace
}  // namespace physics_test
