/*
 * Drives objects through triggers and onto floors, then checks how often each side was told. A
 * scene is built from boxes, characters and bodies, a Recorder goes on the objects whose callbacks
 * matter, the world is advanced in fixed steps, and the recorded strings are counted. Counts are
 * compared with exact numbers, so a repeated event fails a test just as a missing one does. Each
 * string holds the other object's name, which is why the objects in a scene are named apart.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class EventTest : public PhysicsTest {};

TEST_F(EventTest, CharacterEntersAndLeavesATriggerExactlyOnceEach) {
  Floor(0);
  GameObject* zone = Box("Zone", {0, 1, 3}, {2, 2, 2}, true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  CharacterController* cc = Character({0, 0, 0});
  auto* playerRec = cc->gameObject().AddComponent<Recorder>();
  // The zone covers z 2 to 4, so a capsule of radius 0.4 is clear of it once its centre passes z =
  // 4.4. At 3 units a second, 100 steps get there if the fixed step is at least about 0.015 s. The
  // downward part presses the character to the floor.
  Walk(cc, {0, -1, 3}, 100);  // through the zone and out the far side
  EXPECT_EQ(zoneRec->Count("enter:Player"), 1);
  EXPECT_EQ(zoneRec->Count("exit:Player"), 1);
  EXPECT_EQ(playerRec->Count("enter:Zone"), 1);
  EXPECT_EQ(playerRec->Count("exit:Zone"), 1);
  ASSERT_GE(zoneRec->events.size(), 2u);
  EXPECT_EQ(zoneRec->events.front(), "enter:Player");
}

TEST_F(EventTest, ExitIsRaisedWhenEitherSideIsDestroyedOrSwitchedOff) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  // The capsules stand 1 apart with radius 0.4 each, leaving a gap of 0.2, so both are inside the
  // zone without touching one another.
  CharacterController* a = Character({0, -1, 0}, "A");
  CharacterController* b = Character({1, -1, 0}, "B");
  Steps(2);
  ASSERT_EQ(zoneRec->Count("enter:A"), 1);
  ASSERT_EQ(zoneRec->Count("enter:B"), 1);
  world.Destroy(&a->gameObject());
  // The exit after Destroy is looked for one step later, while switching b off below must raise
  // its exit within the SetEnabled call itself.
  Steps(1);
  EXPECT_EQ(zoneRec->Count("exit:A"), 1);
  b->SetEnabled(false);
  EXPECT_EQ(zoneRec->Count("exit:B"), 1);
  b->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(zoneRec->Count("enter:B"), 2) << "enters again once back on";

  // Added after b has entered, so this log starts empty and its one exit can come from nothing but
  // the zone's destruction.
  auto* bRec = b->gameObject().AddComponent<Recorder>();
  world.DestroyImmediate(zone);
  EXPECT_EQ(bRec->Count("exit:Zone"), 1) << "the zone's own going counts too";
  Steps(3);
  EXPECT_EQ(bRec->Count("exit:Zone"), 1);
}

TEST_F(EventTest, FallingBodyHitsTheFloorOnceAndItsChildColliderCountsForTheBody) {
  GameObject* floor = Floor(0);
  auto* floorRec = floor->AddComponent<Recorder>();
  GameObject* crate = world.Spawn("Crate");
  crate->transform().SetPosition({0, 2, 0});
  crate->AddComponent<Rigidbody>();
  auto* crateRec = crate->AddComponent<Recorder>();
  // The crate has no collider of its own. Its child's box makes the contact, and floor, body and
  // child must each record it once, with the floor told of "Crate" and not "Part".
  GameObject* part = world.Spawn("Part", &crate->transform());
  part->AddComponent<BoxCollider>();
  auto* partRec = part->AddComponent<Recorder>();
  Steps(150);  // falls and settles
  EXPECT_EQ(floorRec->Count("collide:Crate"), 1) << "the other side is the body's object";
  EXPECT_EQ(crateRec->Count("collide:Floor"), 1);
  EXPECT_EQ(partRec->Count("collide:Floor"), 1);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(EventTest, BodyFallingThroughATriggerTellsBothSides) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  GameObject* ball = world.Spawn("Ball");
  ball->transform().SetPosition({0, 3, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.2f;
  ball->AddComponent<Rigidbody>();
  auto* ballRec = ball->AddComponent<Recorder>();
  Steps(100);
  EXPECT_EQ(zoneRec->Count("enter:Ball"), 1);
  EXPECT_EQ(zoneRec->Count("exit:Ball"), 1);
  EXPECT_EQ(ballRec->Count("enter:Zone"), 1);
  EXPECT_EQ(ballRec->Count("exit:Zone"), 1);
  // The zone's underside is at y = -0.5 and the radius is 0.2, so below -0.7 the ball has left it;
  // there is no floor to stop it.
  EXPECT_LT(ball->transform().position().y, -1.0f) << "a trigger does not stop it";
}

TEST_F(EventTest, KinematicBodyMovedByItsTransformRaisesTriggers) {
  GameObject* zone = Box("Zone", {0, 0, 5}, {2, 2, 2}, true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  GameObject* agent = world.Spawn("Agent");
  agent->AddComponent<CapsuleCollider>();
  agent->AddComponent<Rigidbody>()->isKinematic = true;
  // Moves 0.1 per step from z = 0 to 10, through a zone covering 4 to 6. Stepping after each
  // placement gives the world many positions inside the zone, where one jump to the end would skip
  // it.
  for (int i = 0; i <= 100; ++i) {
    agent->transform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
    Steps(1);
  }
  EXPECT_EQ(zoneRec->Count("enter:Agent"), 1);
  EXPECT_EQ(zoneRec->Count("exit:Agent"), 1);
  EXPECT_NEAR(agent->transform().position().z, 10.0f, 1e-4f) << "kinematic: the transform leads";
}

TEST_F(EventTest, StaticCollidersRaiseNothingBetweenThemselves) {
  auto* a = Box("A", {0, 0, 0}, {2, 2, 2})->AddComponent<Recorder>();
  // B overlaps A by 1.5 along x and is a trigger, so the missing events come from neither object
  // having a Rigidbody, not from distance.
  auto* b = Box("B", {0.5f, 0, 0}, {2, 2, 2}, true)->AddComponent<Recorder>();
  Steps(5);
  EXPECT_TRUE(a->events.empty());
  EXPECT_TRUE(b->events.empty());
}

TEST_F(EventTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
  int ghosts = Layers::NameToLayer("Ghosts");
  GameObject* floor = Floor(0);
  GameObject* zone = Box("Zone", {0, 1, 0}, {4, 1, 4}, true);
  auto* zoneRec = zone->AddComponent<Recorder>();
  zone->SetLayer(ghosts);
  floor->SetLayer(ghosts);
  Physics::IgnoreLayerCollision(world, ghosts, Layers::kDefault);
  // Asked with the layers the other way round from the call above: a pair is ignored in both
  // orders.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(world, Layers::kDefault, ghosts));
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  Steps(100);
  // The floor fills y -1 to 0, so a centre below -1 is past its underside; a crate resting on it
  // would stay near 0.5.
  EXPECT_LT(crate->transform().position().y, -1.0f) << "fell through the floor";
  EXPECT_TRUE(zoneRec->events.empty());
}

}  // namespace
}  // namespace physics_test
