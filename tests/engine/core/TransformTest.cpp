/*
 * Pins down the rotation and parenting conventions by turning known directions and comparing the
 * results within a small tolerance. Forward is +Z, a positive yaw turns it towards +X, and a
 * positive pitch turns it down. The parenting and look-at cases go through objects spawned in a
 * world, the rest through bare quaternions.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTripAndAxesFollowRotation) {
  struct Case { Vec3 euler; Vec3 forward; };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},   // pitch down
      {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
      {{0, 180, 0}, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    Quat q = Quat::Euler(c.euler);
    ExpectNear(q * Vec3::Forward(), c.forward);
    // Compares the direction and not the angles, because at a pitch of 90 degrees different angle
    // triples describe the same rotation.
    ExpectNear(Quat::Euler(q.EulerAngles()) * Vec3::Forward(), c.forward);
  }
  Vec3 e = Quat::Euler(10, 20, 30).EulerAngles();
  ExpectNear(e, {10, 20, 30}, 1e-3f);
}

TEST(TransformTest, WorldPositionFollowsParentAndKeepWorldOnReparent) {
  World w;
  GameObject* parent = w.Spawn("p");
  GameObject* child = w.Spawn("c");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 1});
  // The parent's yaw of 90 turns the local offset (0, 0, 1) into (1, 0, 0), and adding its
  // position gives 10 + 1 = 11.
  ExpectNear(child->transform().position(), {11, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});

  child->transform().SetParent(nullptr, true);
  ExpectNear(child->transform().position(), {11, 0, 0});
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().position(), {11, 0, 0});
  ExpectNear(child->transform().localPosition(), {0, 0, 1});
}

TEST(TransformTest, LookAtRotateAndSlerp) {
  World w;
  GameObject* o = w.Spawn("o");
  o->transform().LookAt(Vec3{0, 0, -5});
  ExpectNear(o->transform().forward(), {0, 0, -1});
  o->transform().SetRotation(Quat::Identity());
  o->transform().Rotate(Vec3{0, 90, 0}, Space::World);
  ExpectNear(o->transform().forward(), {1, 0, 0});
  o->transform().Rotate(Vec3::Right(), 90, Space::Self);  // now pitched down about its own right axis
  ExpectNear(o->transform().forward(), {0, -1, 0});

  Quat half = Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
  // Halfway to 90 degrees is 45, whose sine and cosine are both about 0.7071.
  ExpectNear(half * Vec3::Forward(), {0.7071068f, 0, 0.7071068f});
  EXPECT_NEAR(Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

}  // namespace
