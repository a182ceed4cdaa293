#include <string>
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class CharacterTest : public PhysicsTest {};

// Walking at 10 m/s into a wall at various angles: the character slides along
// the wall (keeping the along-wall part of its speed) and never gets through.
class WallAngleTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(WallAngleTest, SlidesAlongWallAndNeverPassesThrough) {
  Floor();
  Box("Wall", {0, 1.5f, 3.0f}, {40, 3, 0.2f});  // face at z = 2.9
  CharacterController* cc = Character({0, 0, 0});
  const float angle = GetParam();  // degrees between the walk and the wall's normal
  Vec3 dir{std::sin(angle * kDeg2Rad), 0, std::cos(angle * kDeg2Rad)};
  float maxZ = -1e9f;
  for (int i = 0; i < 100; ++i) {
    Walk(cc, dir * 10.0f, 1);
    maxZ = std::max(maxZ, cc->worldCenter().z);
  }
  EXPECT_LE(maxZ + cc->radius, 2.9f + 1e-3f) << "passed into the wall at " << angle << " degrees";
  EXPECT_NEAR(cc->worldCenter().z, 2.9f - cc->radius - cc->skinWidth, 0.02f);
  // Along the wall it keeps moving with the tangential part of the speed.
  if (angle >= 30) {
    EXPECT_GT(cc->worldCenter().x, 100 * 0.02f * 10 * std::sin(angle * kDeg2Rad) * 0.8f);
  }
  EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
  EXPECT_NEAR(Feet(cc), 0.0f, 0.05f) << "stays on the floor";
}

INSTANTIATE_TEST_SUITE_P(Angles, WallAngleTest, ::testing::Values(0.0f, 15.0f, 45.0f, 70.0f, 80.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                           return "Degrees" + std::to_string(static_cast<int>(p.param));
                         });

TEST_F(CharacterTest, StandsGroundedFallsOffAnEdgeAndLands) {
  Box("Ledge", {0, 1.5f, 0}, {4, 1, 4});  // top at y = 2, edge at x = 2
  Floor(0);
  CharacterController* cc = Character({0, 2, 0});
  Vec3 v{0, -1, 0};
  for (int i = 0; i < 10; ++i) Walk(cc, v, 1);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), 2.0f, 0.05f);

  // Walk off the edge with gravity acting while airborne.
  bool leftGround = false;
  Vec3 vel{3, -1, 0};
  for (int i = 0; i < 150; ++i) {
    bool grounded = cc->isGrounded();
    if (!grounded) {
      leftGround = true;
      vel.y -= 9.81f * 0.02f;
    } else {
      vel.y = -1;
    }
    if (cc->worldCenter().x > 4) vel.x = 0;
    Walk(cc, vel, 1);
  }
  EXPECT_TRUE(leftGround);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), 0.0f, 0.05f) << "landed on the floor below";
}

TEST_F(CharacterTest, HeightChangeKeepsTheCapsuleOutOfTheFloor) {
  Floor(0);
  CharacterController* cc = Character({0, 0, 0});
  Walk(cc, {0, -2, 0}, 5);
  ASSERT_NEAR(Feet(cc), 0.0f, 0.03f);
  cc->height = 0.2f;  // crouch: a sphere, bottom lifts and falls back
  Walk(cc, {0, -2, 0}, 40);
  EXPECT_NEAR(Feet(cc), 0.0f, 0.03f);
  EXPECT_TRUE(cc->isGrounded());
  cc->height = 1.8f;  // stand: the bottom would be in the floor
  Walk(cc, {0, -2, 0}, 3);
  EXPECT_GE(Feet(cc), -0.03f);
  EXPECT_NEAR(Feet(cc), 0.0f, 0.03f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterTest, ClimbsAWalkableRampButNotASteepOne) {
  Floor(0);
  // 20 degree ramp rising towards +z, and a 60 degree one towards -z.
  GameObject* ramp = Box("Ramp", {0, 0, 6}, {4, 0.2f, 10});
  ramp->transform().SetRotation(Quat::Euler(-20, 0, 0));
  GameObject* steep = Box("Steep", {0, 0, -6}, {4, 0.2f, 10});
  steep->transform().SetRotation(Quat::Euler(60, 0, 0));
  CharacterController* up = Character({0, 0, 0}, "Up");
  Walk(up, {0, -1, 4}, 120);
  EXPECT_GT(Feet(up), 1.0f) << "walked up the ramp";

  up->gameObject().transform().SetPosition({0, 1.0f, 0});
  Walk(up, {0, -1, 0}, 20);
  Walk(up, {0, -1, -4}, 100);
  EXPECT_LT(Feet(up), 0.5f) << "did not climb the steep slope";
  EXPECT_GT(up->worldCenter().z, -6.0f) << "stopped at the foot of the slope";
}

TEST_F(CharacterTest, DisabledControllerDoesNotCollideAndCanBePlaced) {
  Floor(0);
  Box("Wall", {0, 1.5f, 2.0f}, {10, 3, 0.2f});
  CharacterController* cc = Character({0, 0, 0});
  cc->SetEnabled(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(world, {-5, 1, 0}, {1, 0, 0}, hit, 10)) << "not in the world while off";
  cc->transform().SetPosition({0, 1, 5});  // beyond the wall
  EXPECT_EQ(cc->Move({0, 0, -1}), CollisionNone);
  EXPECT_EQ(cc->transform().position(), (Vec3{0, 1, 5}));
  cc->SetEnabled(true);
  Walk(cc, {0, -1, -10}, 30);
  EXPECT_GT(cc->worldCenter().z, 2.1f) << "blocked by the wall from the other side";
  EXPECT_TRUE(Physics::Raycast(world, {-5, 1, cc->worldCenter().z}, {1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.collider, cc);
}

TEST_F(CharacterTest, ReportsEachTouchedColliderWithPointNormalAndDirection) {
  Floor(0);
  GameObject* crate = Box("Crate", {0, 0.5f, 1.5f}, {1, 1, 1});
  auto* body = crate->AddComponent<Rigidbody>();
  body->mass = 5;
  CharacterController* cc = Character({0, 0, 0});
  auto* rec = cc->gameObject().AddComponent<Recorder>();
  Walk(cc, {0, -1, 0}, 3);
  rec->hits.clear();
  cc->Move({0, -0.02f, 0.8f});
  bool sawCrate = false, sawFloor = false;
  for (const ControllerHit& h : rec->hits) {
    if (h.other == crate) {
      sawCrate = true;
      EXPECT_NEAR(h.normal.z, -1.0f, 0.05f);
      EXPECT_NEAR(h.point.z, 1.0f, 0.05f);
      EXPECT_GT(h.moveDirection.z, 0.9f);
      EXPECT_EQ(h.collider, crate->GetComponent<BoxCollider>());
    }
    sawFloor = sawFloor || h.other->name() == "Floor";
  }
  EXPECT_TRUE(sawCrate);
  EXPECT_TRUE(sawFloor);
  EXPECT_EQ(rec->hits.size(), 2u) << "one report per collider";
  EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
  EXPECT_TRUE(cc->collisionFlags() & CollisionBelow);
}

TEST_F(CharacterTest, VelocityIsTheLastMoveOverItsStep) {
  Floor(0);
  CharacterController* cc = Character({0, 0, 0});
  Walk(cc, {0, -1, 0}, 3);
  Walk(cc, {2, -0.5f, 0}, 1);
  EXPECT_NEAR(cc->velocity().x, 2.0f, 0.05f);
  EXPECT_NEAR(cc->velocity().y, 0.0f, 0.05f) << "held by the floor";
}

TEST_F(CharacterTest, StepsUpALowStepButNotAHighOne) {
  Floor(0);
  Box("Step", {0, 0.1f, 3}, {4, 0.2f, 2});   // 0.2 high, under the step offset
  Box("Block", {6, 0.5f, 3}, {4, 1.0f, 2});  // 1.0 high
  CharacterController* low = Character({0, 0, 0}, "Low");
  Walk(low, {0, -1, 3}, 50);
  EXPECT_NEAR(Feet(low), 0.2f, 0.05f);
  CharacterController* high = Character({6, 0, 0}, "High");
  Walk(high, {0, -1, 3}, 50);
  EXPECT_NEAR(Feet(high), 0.0f, 0.05f);
  EXPECT_LT(high->worldCenter().z, 2.0f);
}

TEST_F(CharacterTest, ClimbsAStairWhoseTreadsAreShallowerThanTheCapsule) {
  Floor(0);
  // Six steps, 0.25 high and 0.27 deep: the capsule (0.8 wide) always spans two.
  const float end = 2 + 0.27f * 6 + 2;
  for (int i = 0; i < 6; ++i) {
    float from = 2 + 0.27f * static_cast<float>(i), top = 0.25f * static_cast<float>(i + 1);
    Box("Tread" + std::to_string(i), {0, top * 0.5f, (from + end) * 0.5f}, {2, top, end - from});
  }
  CharacterController* cc = Character({0, 0, 0});
  Walk(cc, {0, -1, 3}, 80);  // 4.8 m: onto the top tread, short of its far edge
  EXPECT_NEAR(Feet(cc), 1.5f, 0.06f) << "stopped at z=" << cc->worldCenter().z;
}

TEST_F(CharacterTest, WalksUnderALintelThatTheStepUpWouldHit) {
  Floor(0);
  // A doorway 2.2 m high: the 1.8 m capsule fits under it, though not 0.3 m higher.
  Box("Lintel", {0, 2.4f, 3}, {4, 0.4f, 0.3f});
  CharacterController* cc = Character({0, 0, 0});
  Walk(cc, {0, -1, 3}, 120);  // 7.2 m
  EXPECT_GT(cc->worldCenter().z, 5.0f) << "stopped at the lintel";
  EXPECT_NEAR(Feet(cc), 0.0f, 0.05f);
}

// Coming down a stair out of an opening in the floor above: the walker's
// head passes under the opening's edge with room to spare, though the step-up
// lift would push it into the slab (and walking down the lift does nothing).
TEST_F(CharacterTest, WalksDownARampUnderTheEdgeOfTheFloorAbove) {
  Floor(0);
  GameObject* ramp = Box("Ramp", {0, 1.5f, 4}, {2, 0.2f, 6.4f});
  ramp->transform().SetEulerAngles({-28, 0, 0});  // 3 m up towards +z over about 5.6 m
  // the floor above reaches to z 1.9 over the ramp's foot, its underside 2.5 m up:
  // 2.1 m of head room at its edge
  Box("FloorAbove", {0, 2.75f, -0.55f}, {4, 0.5f, 4.9f});
  Box("Landing", {0, 2.9f, 9}, {4, 0.2f, 4});
  CharacterController* cc = Character({0, 3.05f, 8});
  Walk(cc, {0, -1, 0}, 10);
  ASSERT_NEAR(Feet(cc), 3.0f, 0.1f) << "on the landing";
  Walk(cc, {0, -2, -3}, 150);  // 9 m down the ramp and on along the floor
  EXPECT_LT(cc->worldCenter().z, -0.5f) << "held up at z=" << cc->worldCenter().z << ", y=" << cc->worldCenter().y;
  EXPECT_NEAR(Feet(cc), 0.0f, 0.05f);
}

TEST_F(CharacterTest, StillWillNotWalkUpASteepRamp) {
  Floor(0);
  GameObject* ramp = Box("Ramp", {0, 0, 4}, {4, 0.2f, 8});
  ramp->transform().SetEulerAngles({-60, 0, 0});  // rises 60 degrees towards +z
  CharacterController* cc = Character({0, 0, 0});
  Walk(cc, {0, -1, 3}, 150);
  EXPECT_LT(Feet(cc), 0.35f);
}

}  // namespace
}  // namespace physics_test
