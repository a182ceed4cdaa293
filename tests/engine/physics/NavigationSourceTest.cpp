/*
 * Checks which colliders offer themselves as navigation geometry and where their triangles end up
 * in the world. The first test sets one plain floor against colliders that each differ in a single
 * respect, then switches the floor off. The second reads back the bounds of a box that is moved,
 * turned, scaled and offset at once.
 */
#include "PhysicsFixture.h"

#include "engine/core/Reflection.h"

namespace physics_test {

// Stands in for the navigation module's opt-out component, which this test program does not link.
class NavMeshIgnoreStandIn : public Component {};
ENGINE_REGISTER_COMPONENT_NAMED(NavMeshIgnoreStandIn, "NavMeshIgnore", nullptr);

namespace {

class NavigationSourceTest : public PhysicsTest {};

TEST_F(NavigationSourceTest, OnlyEnabledStaticSolidCollidersWithoutOptOutContribute) {
  GameObject* floor = Floor(0);
  GameObject* zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  GameObject* crate = Box("Crate", {3, 1, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  GameObject* door = world.Spawn("Door");
  // Created through the registry by its registered name, so the component is found as
  // "NavMeshIgnore" although the class is called something else.
  door->Attach(TypeRegistry::Instance().Find("NavMeshIgnore")->Create());
  GameObject* leaf = Box("Leaf", {5, 1, 0}, {1, 2, 0.1f});
  leaf->transform().SetParent(&door->transform(), true);

  EXPECT_TRUE(floor->GetComponent<Collider>()->ContributesToNavigation());
  EXPECT_FALSE(zone->GetComponent<Collider>()->ContributesToNavigation());
  EXPECT_FALSE(crate->GetComponent<Collider>()->ContributesToNavigation());
  EXPECT_FALSE(leaf->GetComponent<Collider>()->ContributesToNavigation()) << "under an opted-out object";
  // This collider contributed a moment ago and nothing else about it changes, so the new answer
  // rests on the enabled flag alone.
  floor->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(floor->GetComponent<Collider>()->ContributesToNavigation());
}

TEST_F(NavigationSourceTest, BoxTrianglesSitWhereTheColliderIs) {
  GameObject* o = Box("Block", {2, 1, 0}, {1, 2, 1});
  o->transform().SetRotation(Quat::Euler(0, 90, 0));
  o->transform().SetLocalScale({2, 1, 1});
  // The offset lies along y, which the turn leaves alone and the scale keeps at 1, so it lifts the
  // centre from y = 1 to 2. With a height of 2 the box then covers y 1 to 3.
  o->GetComponent<BoxCollider>()->center = {0, 1, 0};
  TriangleSoup soup;
  o->GetComponent<BoxCollider>()->AppendTriangles(soup);
  ASSERT_EQ(soup.triangleCount(), 12u);
  Vec3 mn{1e9f, 1e9f, 1e9f}, mx{-1e9f, -1e9f, -1e9f};
  for (Vec3 v : soup.vertices) {
    mn = Min(mn, v);
    mx = Max(mx, v);
  }
  // Scaled 2 along its own x, which the turn lays along world z.
  EXPECT_NEAR(mn.x, 1.5f, 1e-4f);
  EXPECT_NEAR(mx.x, 2.5f, 1e-4f);
  EXPECT_NEAR(mn.y, 1.0f, 1e-4f);
  EXPECT_NEAR(mx.y, 3.0f, 1e-4f);
  EXPECT_NEAR(mn.z, -1.0f, 1e-4f);
  EXPECT_NEAR(mx.z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
