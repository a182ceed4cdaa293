/*
 * Builds a small body whose limbs are posed by a PoseRig that reads the bool parameters of the
 * Animator beside it. The fixture fills in the poses, registers the body and steps one frame, so
 * each test starts with the default pose settled. The tests then set a parameter, step the world
 * and read the result from pose weights and limb rotations.
 */
#include <gtest/gtest.h>

#include "engine/anim/PoseRig.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A two-legged rig: "walk" swings the legs, "attack" raises the right arm.
struct RigFixture : ::testing::Test {
  World world;
  GameObject* body = nullptr;
  Animator* animator = nullptr;
  PoseRig* rig = nullptr;
  GameObject *legL = nullptr, *legR = nullptr, *arm = nullptr;

  void SetUp() override {
    body = world.CreateObject("Body");
    animator = body->AddComponent<Animator>();
    rig = body->AddComponent<PoseRig>();
    legL = world.CreateObject("LegL", &body->transform());
    legR = world.CreateObject("LegR", &body->transform());
    arm = world.CreateObject("ArmR", &body->transform());
    RigPose idle{"idle", {}, {}, 0, 0};
    RigPose walk{"walk", {}, {{"LegL", {1, 0, 0}, 30, 0}, {"LegR", {1, 0, 0}, 30, 0.5f}}, 1.0f, 0};
    RigPose attack{"attack", {{"ArmR", {-120, 0, 0}, {}}}, {}, 0, 0};
    rig->poses = {idle, walk, attack};
    rig->defaultPose = "idle";
    rig->blendTime = 0.2f;
    world.Register(body);
    world.Step(1.0f / 60);
  }
  int ActivePoses() {
    int n = 0;
    for (const auto& p : rig->poses) n += rig->Weight(p.name) > 0.999f;
    return n;
  }
};

TEST_F(RigFixture, PoseChangeBlendsToTheTrueParameterAndMovesItsLimbs) {
  EXPECT_EQ(rig->targetPose(), "idle");
  EXPECT_EQ(ActivePoses(), 1);
  Quat restArm = arm->transform().localRotation();

  animator->SetBool("attack", true);
  world.Step(0.1f);  // half the blend
  EXPECT_GT(rig->Weight("attack"), 0.3f);
  EXPECT_LT(rig->Weight("attack"), 0.7f);
  // A third of a second, well past the 0.1 s left of the 0.2 s blend.
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(rig->targetPose(), "attack");
  EXPECT_EQ(ActivePoses(), 1);
  EXPECT_NEAR(Angle(restArm, arm->transform().localRotation()), 120.0f, 0.5f);

  animator->SetBool("attack", false);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_NEAR(Angle(restArm, arm->transform().localRotation()), 0.0f, 0.5f);
}

TEST_F(RigFixture, WalkCycleFollowsTheDistanceTravelled) {
  animator->SetBool("walk", true);
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  // Standing still: the legs don't swing.
  EXPECT_NEAR(Angle(Quat::Identity(), legL->transform().localRotation()), 0.0f, 0.5f);

  float maxSwing = 0, opposite = 0;
  for (int i = 0; i < 60; ++i) {
    // The rig gets no speed: it can only learn of the movement from the body's position, here
    // 0.025 m further each frame.
    body->transform().Translate({0, 0, 1.5f / 60}, Space::World);  // 1.5 m/s
    world.Step(1.0f / 60);
    float l = legL->transform().localEulerAngles().x, r = legR->transform().localEulerAngles().x;
    // Brings angles into -180..180, so that a backward swing read as 340 counts as -20 and can
    // cancel the other leg's +20.
    l = l > 180 ? l - 360 : l;
    r = r > 180 ? r - 360 : r;
    maxSwing = std::max(maxSwing, std::fabs(l));
    opposite = std::max(opposite, std::fabs(l + r));  // the legs swing against each other
  }
  EXPECT_GT(maxSwing, 20.0f);
  EXPECT_LT(opposite, 1.0f);
}

}  // namespace
