/*
 * Checks the world queries: rays, sphere casts and sphere overlaps, and which colliders they
 * report. The tests line up objects at known distances, so that the nearest one a query accepts
 * identifies the filter or rule at work. Expected distances come from the box faces, half a size
 * from the center. Later tests move, scale or edit colliders and then step the world or call
 * Physics::SyncTransforms before they query again.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"

namespace physics_test {
namespace {

class CastTest : public PhysicsTest {};

TEST_F(CastTest, RayToATargetIsBlockedByAWallAndClearWithout) {
  GameObject* target = Box("Target", {0, 1, 10}, {1, 2, 1});
  target->SetTag("PlayerHead");
  GameObject* wall = Box("Wall", {0, 1, 5}, {4, 3, 0.2f});
  RaycastHit hit;
  Vec3 eye{0, 1.7f, 0};
  // Aims down from eye height to the target's center. The ray is still about 1.36 m up where it
  // meets the wall, well within the wall's height, and the wall's near face is at 5 - 0.1 = 4.9.
  Vec3 dir = (target->transform().position() - eye).Normalized();
  ASSERT_TRUE(Physics::Raycast(world, eye, dir, hit));
  EXPECT_EQ(hit.gameObject, wall);
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, Distance(eye, hit.point), 1e-3f);

  wall->GetComponent<BoxCollider>()->SetEnabled(false);  // switched off: out of the world
  ASSERT_TRUE(Physics::Raycast(world, eye, dir, hit));
  EXPECT_TRUE(hit.gameObject->CompareTag("PlayerHead"));
  EXPECT_NEAR(hit.distance, Distance(eye, {0, 1 + (1.7f - 1) * (0.5f / 9.5f) * 0 + 0, 9.5f}), 0.1f);

  // The target's near face is at z = 9.5, so a limit of 5 ends the ray well before it.
  EXPECT_FALSE(Physics::Raycast(world, eye, dir, hit, 5.0f)) << "too short to reach";
  EXPECT_FALSE(Physics::Raycast(world, eye, {0, 0, 0}, hit)) << "no direction, no hit";
  EXPECT_FALSE(Physics::Raycast(world, eye, -dir, hit)) << "nothing behind";
}

TEST_F(CastTest, DefaultMaskSkipsIgnoreRaycastLayerAndTriggers) {
  // Zone, Hidden and Wall stand one behind the other. Each of the first three queries accepts a
  // different set, and the nearest accepted box answers.
  GameObject* zone = Box("Zone", {0, 0, 3}, {4, 4, 1}, true);
  GameObject* hidden = Box("Hidden", {0, 0, 5}, {4, 4, 1});
  hidden->SetLayer(Layers::kIgnoreRaycast);
  GameObject* wall = Box("Wall", {0, 0, 7}, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, wall);
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, kInfiniteDistance, Layers::kDefaultCastMask,
                               QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject, zone);
  // A full mask accepts every layer, but triggers are a separate choice: Zone is nearer and still
  // skipped, so Hidden answers.
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, kInfiniteDistance, ~0u));
  EXPECT_EQ(hit.gameObject, hidden);
  // A layer added by content, cast against on its own.
  int props = Layers::NameToLayer("Props");
  wall->SetLayer(props);
  // With Props alone in the mask, the ray passes both nearer boxes. The Water mask below finds
  // nothing, as none of the three is on that layer.
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, kInfiniteDistance, Layers::Mask({"Props"})));
  EXPECT_EQ(hit.gameObject, wall);
  EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, kInfiniteDistance, Layers::Mask({"Water"})));
}

TEST_F(CastTest, RayStartingInsideAColliderReportsWhatLiesBeyond) {
  Box("Around", {0, 0, 0}, {2, 2, 2});
  GameObject* far = Box("Far", {0, 0, 6}, {2, 2, 1});
  RaycastHit hit;
  // The ray starts at the center of Around and leaves through its far side, which must not count
  // as a hit.
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, far);
}

TEST_F(CastTest, SphereCastDownFromInsideTheCharacterFindsTheFloor) {
  GameObject* floor = Floor(0);
  GameObject* ramp = Box("Ramp", {5, 0, 0}, {4, 0.2f, 4});
  ramp->transform().SetRotation(Quat::Euler(0, 0, 30));
  CharacterController* cc = Character({0, 0, 0});
  RaycastHit hit;
  Vec3 origin = cc->transform().position();
  // The sphere starts within the character's capsule. The mask accepts every layer, so it is not a
  // layer filter that keeps the capsule out of the result.
  ASSERT_TRUE(Physics::SphereCast(world, origin, cc->radius, {0, -1, 0}, hit, cc->height * 0.5f, ~0u));
  EXPECT_EQ(hit.gameObject, floor) << "the character's own capsule is not hit";
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // The distance is how far the sphere's center travels: it stops one radius above the floor.
  EXPECT_NEAR(hit.distance, origin.y - cc->radius, 0.02f);
  // From outside, the same capsule is in the way.
  ASSERT_TRUE(Physics::SphereCast(world, origin + Vec3{0, 0, -5}, 0.3f, {0, 0, 1}, hit, 10, ~0u));
  EXPECT_EQ(hit.gameObject, &cc->gameObject());
  // The centers start 5 m apart and the cast ends when the surfaces touch, so both radii come off.
  // The skin width comes off as well, because it counts as part of the capsule here.
  EXPECT_NEAR(hit.distance, 5 - cc->radius - cc->skinWidth - 0.3f, 0.02f);
  // Over a slope the normal tilts.
  ASSERT_TRUE(Physics::SphereCast(world, {5, 2, 0}, 0.4f, {0, -1, 0}, hit, 5, ~0u));
  EXPECT_EQ(hit.gameObject, ramp);
  EXPECT_NEAR(hit.normal.y, std::cos(30 * kDeg2Rad), 0.02f);
  // The sphere's lowest point gets down to 3 - 1 - 0.4 = 1.6, still above the floor.
  EXPECT_FALSE(Physics::SphereCast(world, {-5, 3, 0}, 0.4f, {0, -1, 0}, hit, 1.0f)) << "short of the floor";
}

TEST_F(CastTest, OverlapSphereFindsTouchingCollidersOnce) {
  GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
  GameObject* b = world.Spawn("B");
  b->transform().SetPosition({1.2f, 0, 0});
  b->AddComponent<SphereCollider>()->radius = 0.5f;
  // The probe covers x from 0.3 to 0.9. It touches A, which ends at 0.5, and B's sphere, which
  // begins at 0.7, but not this small box, which begins at 1.1. B is therefore found through one
  // collider only.
  b->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  Box("Far", {10, 0, 0}, {1, 1, 1});
  Box("Zone", {0, 0, 0}, {3, 3, 3}, true);
  auto found = Physics::OverlapSphere(world, {0.6f, 0, 0}, 0.3f);
  ASSERT_EQ(found.size(), 2u);
  for (Collider* c : found) EXPECT_TRUE(&c->gameObject() == a || &c->gameObject() == b);
  // Zone surrounds the probe but is a trigger, so it adds the third result only when triggers are
  // asked for.
  EXPECT_EQ(Physics::OverlapSphere(world, {0.6f, 0, 0}, 0.3f, Layers::kDefaultCastMask, QueryTriggers::Collide).size(),
            3u);
}

TEST_F(CastTest, MovedObjectsAreFoundWhereTheyAreNow) {
  GameObject* door = Box("Door", {0, 0, 5}, {2, 2, 0.2f});
  GameObject* parent = world.Spawn("Parent");
  GameObject* child = Box("Child", {0, 0, 0}, {1, 1, 1});
  child->transform().SetParent(&parent->transform(), false);
  // Puts the child in front of the door, so the ray finds the door only after the child has moved
  // away.
  child->transform().SetLocalPosition({0, 0, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, child);
  parent->transform().SetPosition({10, 0, 0});  // the child goes with it
  world.Step(0.02f);
  ASSERT_TRUE(Physics::Raycast(world, {0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, door);
  ASSERT_TRUE(Physics::Raycast(world, {10, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, child);
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
  // Lossy scale reaches the box size.
  parent->transform().SetLocalScale({1, 1, 3});
  Physics::SyncTransforms(world);
  ASSERT_TRUE(Physics::Raycast(world, {10, 0, -5}, {0, 0, 1}, hit));
  // The parent's scale of 3 along z acts on both offset and size: the center moves from 2 to 6 and
  // the half depth grows from 0.5 to 1.5, so the near face is at 4.5.
  EXPECT_NEAR(hit.point.z, 6 - 1.5f, 1e-3f);
  // A size set at run time is picked up.
  child->GetComponent<BoxCollider>()->size = {1, 1, 2};
  Physics::SyncTransforms(world);
  ASSERT_TRUE(Physics::Raycast(world, {10, 0, -5}, {0, 0, 1}, hit));
  // A depth of 2 scaled by 3 is 6, half of it 3, which brings the near face to z = 3.
  EXPECT_NEAR(hit.point.z, 6 - 3.0f, 1e-3f);
}

TEST_F(CastTest, MeshColliderIsHitOnItsTriangles) {
  GameObject* o = world.Spawn("Ground");
  auto* mesh = o->AddComponent<MeshCollider>();
  // Two triangles form a 10 x 10 m square, split along the diagonal x = z. The object's position
  // lifts it to y = 1.
  mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  o->transform().SetPosition({0, 1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, {1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(world, {6, 5, 1}, {0, -1, 0}, hit));
  // Indices beyond the vertices are left out, not read.
  mesh->indices = {0, 2, 1, 0, 3, 99};
  mesh->MarkMeshChanged();  // edited in place
  Physics::SyncTransforms(world);
  // The triangle with index 99 is dropped whole and the other one stays. The point (1, -1) lies on
  // the side that is left, (-1, 1) on the side that is gone.
  EXPECT_TRUE(Physics::Raycast(world, {1, 5, -1}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast(world, {-1, 5, 1}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace physics_test
