/*
 * Presses and releases numbered pointers against boxes in the world and checks which object
 * receives them. Press casts a ray and returns the object it chose; Release takes just the pointer
 * number and goes back to that object. The returned object and the Recorder's log are checked side
 * by side where a recorder can still be read.
 */
#include "PhysicsFixture.h"

#include "engine/physics/WorldPointer.h"

namespace physics_test {
namespace {

class PointerTest : public PhysicsTest {
 protected:
  // Starts 5 in front of the target and looks along +z, so of several boxes in line the one with
  // the lowest z is met first.
  Ray At(Vec3 target) { return Ray{{target.x, target.y, target.z - 5}, {0, 0, 1}}; }
};

TEST_F(PointerTest, ReleaseGoesToThePressedObjectWhereverItIsLifted) {
  GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
  GameObject* b = Box("B", {5, 0, 0}, {1, 1, 1});
  auto* ra = a->AddComponent<Recorder>();
  auto* rb = b->AddComponent<Recorder>();
  WorldPointer& p = WorldPointer::Of(world);
  EXPECT_EQ(p.Press(0, At({0, 0, 0})), a);
  EXPECT_EQ(p.pressedObject(0), a);
  EXPECT_EQ(p.Release(0), a);
  EXPECT_EQ(ra->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(rb->events.empty());
  EXPECT_EQ(p.Release(0), nullptr) << "a second release has nothing to end";
}

TEST_F(PointerTest, PressOnNothingGoesNowhere) {
  auto* ra = Box("A", {0, 0, 0}, {1, 1, 1})->AddComponent<Recorder>();
  WorldPointer& p = WorldPointer::Of(world);
  // The box ends at x = 0.5, so a ray at x = 10 misses it, and the release that follows has no
  // object to go to.
  EXPECT_EQ(p.Press(3, At({10, 0, 0})), nullptr);
  EXPECT_EQ(p.Release(3), nullptr);
  EXPECT_TRUE(ra->events.empty());
}

TEST_F(PointerTest, TriggersCatchPressesButIgnoreRaycastZonesDoNot) {
  // Along the ray the zone comes first (front at z = -2.25), then the door (-1.1), then the wall
  // (-0.1). Zone and door are both triggers, so it is the layer that lets the press through to the
  // door.
  GameObject* zone = Box("Zone", {0, 0, -2}, {3, 3, 0.5f}, true);
  zone->SetLayer(Layers::kIgnoreRaycast);
  GameObject* door = Box("Door", {0, 0, -1}, {2, 2, 0.2f}, true);
  auto* rd = door->AddComponent<Recorder>();
  Box("Wall", {0, 0, 0}, {4, 4, 0.2f});
  EXPECT_EQ(WorldPointer::Of(world).Press(0, At({0, 0, 0})), door);
  EXPECT_EQ(rd->events, (std::vector<std::string>{"down"}));
}

TEST_F(PointerTest, ColliderWithoutScriptsPassesThePressToItsBody) {
  GameObject* car = world.Spawn("Car");
  car->AddComponent<Rigidbody>()->isKinematic = true;
  auto* rc = car->AddComponent<Recorder>();
  // The wheel has a collider but no script, and the car a script but no collider, so the press has
  // to travel from the one to the other.
  GameObject* wheel = Box("Wheel", {0, 0, 0}, {1, 1, 1});
  wheel->transform().SetParent(&car->transform(), true);
  WorldPointer& p = WorldPointer::Of(world);
  EXPECT_EQ(p.Press(0, At({0, 0, 0})), car);
  EXPECT_EQ(p.Release(0), car);
  EXPECT_EQ(rc->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, DestroyedTargetGetsNoRelease) {
  GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
  a->AddComponent<Recorder>();
  WorldPointer& p = WorldPointer::Of(world);
  ASSERT_EQ(p.Press(1, At({0, 0, 0})), a);
  // The Recorder goes with its object, so the returned null is what is left to check.
  world.DestroyImmediate(a);
  EXPECT_EQ(p.Release(1), nullptr);
}

}  // namespace
}  // namespace physics_test
