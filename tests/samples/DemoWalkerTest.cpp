/*
 * Runs the sample walker through a small physics scene and checks its effect on a trigger zone, a
 * loose crate and a ramp.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "samples/DemoWalker.h"
#include "samples/TriggerLogger.h"

namespace physics_test {
namespace {

class DemoTest : public PhysicsTest {};

TEST_F(DemoTest, WalkerCrossesTheZonePushesABoxAndClimbsTheRamp) {
  Floor(0);
  GameObject* zone = Box("Zone", {2, 1, 0}, {1, 2, 2}, true);
  auto* logger = zone->AddComponent<samples::TriggerLogger>();
  GameObject* crate = Box("Crate", {5, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  crate->AddComponent<Rigidbody>()->mass = 0.5f;
  GameObject* ramp = Box("Ramp", {0, 0, 6}, {2, 0.2f, 5});
  ramp->transform().SetRotation(Quat::Euler(-20, 0, 0));
  CharacterController* cc = Character({0, 0, 0}, "Walker");
  auto* walker = cc->gameObject().AddComponent<samples::DemoWalker>();
  walker->points = {{7, 0, 0}, {0, 0, 1}, {0, 0, 7.5f}};
  walker->pushFactor = 0.5f;
  // Stops once each of the three points is reached or given up, or after 600 steps.
  for (int i = 0; i < 600 && walker->reached + walker->givenUp < 3; ++i) Steps(1);
  EXPECT_EQ(walker->reached, 3);
  // Two crossings: the way out along x, and the way back to (0, 0, 1), which passes x = 2 at about
  // z = 0.7, inside the zone's 1 m half-width.
  EXPECT_EQ(logger->enters, 2);
  EXPECT_EQ(logger->exits, 2);
  EXPECT_GT(crate->transform().position().x, 5.3f) << "pushed along";
  EXPECT_GT(Feet(cc), 0.45f) << "up the ramp (0.54 m high where the last point is)";
}

}  // namespace
}  // namespace physics_test
