#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/WorldPointer.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class BodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadJson(playertest::PlayScene(R"(,
      {"name": "Box", "position": [0, 0.5, 3], "components": [{"type": "BoxCollider"}]})")));
    h.Step(10);
  }
  engine::Vec3 Chest() { return h.Find("FPSController")->transform().position() + engine::Vec3{0, 0.8f, 0}; }
  harness::Harness h;
};

// What an opponent's sight ray meets: the head collider, not the capsule.
TEST_F(BodyTest, SightRaysHitThePlayersHeadCollider) {
  for (engine::Vec3 eye : {engine::Vec3{0, 1.7f, -8}, engine::Vec3{6, 1.7f, 0}, engine::Vec3{-3, 1.7f, -3}}) {
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(h.world(), eye, (Chest() - eye).Normalized(), hit));
    EXPECT_TRUE(hit.gameObject->CompareTag("PlayerHead")) << hit.gameObject->name();
  }
}

// The player's own taps go through the head and the capsule to what is in front.
TEST_F(BodyTest, TapsPassThroughThePlayersOwnBody) {
  engine::Transform& cam = h.Find("FirstPersonCharacter")->transform();
  for (engine::Vec3 target : {engine::Vec3{0, 0.5f, 3}, engine::Vec3{0, 0, 0.6f}}) {
    engine::Ray ray{cam.position(), (target - cam.position()).Normalized()};
    engine::GameObject* got = engine::WorldPointer::Of(h.world()).Press(0, ray);
    engine::WorldPointer::Of(h.world()).Release(0);
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got->name(), "PlayerHead");
    EXPECT_NE(got->name(), "FPSController");
  }
}

}  // namespace
