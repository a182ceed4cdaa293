/*
 * Feeds stick and touch input to the player in a running scene and measures what the body and
 * camera do. Walking tests set posture and energy through VariblesGlobal and compare the distance
 * covered with the expected speed. Touch tests press, move and release a finger with a frame
 * between, then read yaw from the body and pitch from the camera. The rest cover footsteps,
 * landing and pushing a loose box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/FirstPersonController.h"
#include "game/player/FixedTouchField.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::FirstPersonController;
using game::VariblesGlobal;

class MovementTest : public ::testing::Test {
 protected:
  // SetUp loads the plain scene. A test that needs more objects calls this again with JSON that
  // starts with a comma, as it is spliced into the scene's list.
  void Load(std::string_view extra = "") {
    ASSERT_TRUE(h.LoadJson(playertest::PlayScene(extra)));
    h.Step(20);  // settle on the floor
  }
  void SetUp() override { Load(); }
  engine::InputSystem& input() { return h.world().GetSystem<engine::InputSystem>(); }
  // These accessors look their objects up on every call, so they hold no reference to an earlier
  // scene after a second Load.
  engine::Transform& body() { return h.Find("FPSController")->transform(); }
  engine::Transform& camera() { return h.Find("FirstPersonCharacter")->transform(); }
  FirstPersonController& controller() { return *h.Get<FirstPersonController>("FPSController"); }
  // Metres walked over the ground in `seconds` with the stick at `stick`.
  float Walk(engine::Vec2 stick, float seconds) {
    input().SetGamepadConnected(true);
    input().SetLeftStick(stick);
    h.StepSeconds(0.3f);  // up to speed
    const engine::Vec3 from = body().position();
    h.StepSeconds(seconds);
    const engine::Vec3 to = body().position();
    input().SetLeftStick({});
    // Height is left out, so settling on the floor does not count as walking. This is the straight
    // line between the two ends, which equals the path only while the stick is held steady.
    return std::hypot(to.x - from.x, to.z - from.z);
  }
  float Yaw() { return body().localEulerAngles().y; }
  // Camera pitch about its own x axis, degrees (negative looks up).
  float Pitch() {
    engine::Quat q = camera().localRotation();
    // A turn by angle a about x alone has x = sin(a/2) and w = cos(a/2), so a is twice the
    // arctangent of x/w. Looking straight up gives a ratio of -1, an arctangent of -45 and a pitch
    // of -90.
    return 2.0f * engine::kRad2Deg * std::atan(q.x / q.w);
  }
  engine::Vec2 Centre() { return input().screenSize() * 0.5f; }
  harness::Harness h;
};

// The expected values fit 4 plus the energy, halved when crouched: (4 + 2) / 2 = 3.
TEST(RunSpeed, FollowsPostureAndDrink) {
  struct Case {
    bool standing;
    float energy;
    float speed;
  } cases[] = {{true, 0, 4}, {true, 2, 6}, {false, 0, 2}, {false, 2, 3}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FirstPersonController::RunSpeedFor(c.standing, c.energy), c.speed);
}

TEST_F(MovementTest, WalksAtThePostureAndDrinkSpeed) {
  struct Case {
    bool standing;
    float energy;
    float speed;
  } cases[] = {{true, 0, 4}, {false, 0, 2}, {true, 2, 6}, {false, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "standing " << c.standing << " energy " << c.energy);
    VariblesGlobal::PositionUP = c.standing;
    VariblesGlobal::EnergySpeed = c.energy;
    EXPECT_NEAR(Walk({0, 1}, 1.0f), c.speed, 0.1f * c.speed);
  }
}

// A stick at {1, 1} is 1.41 long. Used as it is, it would carry the player about 5.7 m in the
// second instead of 4, far beyond the 2 percent allowed.
TEST_F(MovementTest, DiagonalIsNoFasterThanStraight) {
  VariblesGlobal::PositionUP = true;
  const float straight = Walk({0, 1}, 1.0f);
  const float diagonal = Walk({1, 1}, 1.0f);
  EXPECT_NEAR(straight, 4.0f, 0.4f);
  EXPECT_LE(diagonal, straight * 1.02f);
}

TEST_F(MovementTest, HiddenPlayerDoesNotWalk) {
  VariblesGlobal::PositionUP = true;
  VariblesGlobal::PlayerHide = 1;
  EXPECT_LT(Walk({0, 1}, 1.0f), 0.01f);
  VariblesGlobal::PlayerHide = 0;
  // The second walk shows that the stick does move the player, so the stillness above comes from
  // PlayerHide.
  EXPECT_GT(Walk({0, 1}, 1.0f), 3.0f);
}

TEST_F(MovementTest, DragTurnsBySensitivityDegreesPerPixelAndReleaseStopsAtOnce) {
  VariblesGlobal::Sensitivity = 0.4f;
  const float yaw0 = Yaw();
  input().PressTouch(0, Centre());
  h.Step();
  input().MoveTouch(0, Centre() + engine::Vec2{100, 0});
  h.Step();
  // 100 pixels at 0.4 degrees each make 40. DeltaAngle keeps the comparison right if the yaw wraps
  // past 360.
  EXPECT_NEAR(engine::DeltaAngle(yaw0, Yaw()), 40.0f, 0.01f);
  // A further move in the same frame as the release does not turn.
  input().MoveTouch(0, Centre() + engine::Vec2{200, 0});
  input().ReleaseTouch(0);
  h.Step();
  EXPECT_NEAR(engine::DeltaAngle(yaw0, Yaw()), 40.0f, 0.01f);
  EXPECT_EQ(h.Get<game::FixedTouchField>("TouchField")->TouchDist, engine::Vec2{});
  // Further frames without a finger down must add nothing: the view does not coast.
  h.Step(3);
  EXPECT_NEAR(engine::DeltaAngle(yaw0, Yaw()), 40.0f, 0.01f);
}

TEST_F(MovementTest, PitchNeverPassesStraightUpOrDown) {
  VariblesGlobal::Sensitivity = 1.0f;
  // Starting near the bottom edge leaves room for the long upward drag.
  engine::Vec2 at = {Centre().x, 10};
  input().PressTouch(0, at);
  h.Step();
  for (int i = 0; i < 6; ++i) {  // 600 px up: 600 degrees asked
    at.y += 100;
    input().MoveTouch(0, at);
    h.Step();
    EXPECT_GE(Pitch(), -90.01f);
  }
  EXPECT_NEAR(Pitch(), -90.0f, 0.05f);  // dragging up looks up
  // Two of these moves cover the 180 degrees from straight up to straight down, and the other ten
  // push against the lower limit.
  for (int i = 0; i < 12; ++i) {
    at.y -= 100;
    input().MoveTouch(0, at);
    h.Step();
    EXPECT_LE(Pitch(), 90.01f);
  }
  EXPECT_NEAR(Pitch(), 90.0f, 0.05f);
  input().ReleaseTouch(0);
  h.Step();
}

TEST_F(MovementTest, FootstepsNeverRepeatAClipTwiceInARow) {
  VariblesGlobal::PositionUP = true;
  input().SetGamepadConnected(true);
  input().SetLeftStick({0, 1});
  int seen = controller().footstepsPlayed();
  std::string last = controller().lastFootstep();
  int repeats = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    h.Step();
    // Reversing the walk every 120 frames keeps the player on the floor: back at frame 119,
    // forward at 239, and so on.
    if (frame % 120 == 119) input().SetLeftStick(frame % 240 == 119 ? engine::Vec2{0, -1} : engine::Vec2{0, 1});
    if (controller().footstepsPlayed() == seen) continue;
    EXPECT_EQ(controller().footstepsPlayed(), seen + 1);  // at most one a fixed step here
    if (controller().lastFootstep() == last) ++repeats;
    seen = controller().footstepsPlayed();
    last = controller().lastFootstep();
  }
  EXPECT_GE(seen, 10);
  EXPECT_EQ(repeats, 0);
}

TEST_F(MovementTest, StaysOnTheGroundAndLandsAfterAFall) {
  auto* cc = h.Get<engine::CharacterController>("FPSController");
  EXPECT_TRUE(cc->isGrounded());
  // Counted from here because settling after the load may already have played a landing.
  const int landings = controller().landingsPlayed();
  body().SetPosition(body().position() + engine::Vec3{0, 2, 0});
  h.StepSeconds(2.0f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_EQ(controller().landingsPlayed(), landings + 1);
  // The body's origin rests at half the standing capsule's 1.8 m height above the floor.
  EXPECT_NEAR(body().position().y, 0.9f, 0.15f);
}

TEST_F(MovementTest, WalkingIntoALooseBoxPushesIt) {
  // Waist high: a box low enough to touch only under the body is stood against, not pushed.
  Load(R"(, {"name": "Crate", "position": [0, 0.5, 2.5], "scale": 1.0,
             "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 1.0}]})");
  const engine::Vec3 before = h.Find("Crate")->transform().position();
  VariblesGlobal::PositionUP = true;
  // The crate's near face is at z 2, well within the distance a standing player covers in this
  // time, so contact is certain to last a while.
  Walk({0, 1}, 1.5f);
  const engine::Vec3 after = h.Find("Crate")->transform().position();
  // The push is a tenth of the (mostly blocked) body's velocity a step: slow but steady.
  EXPECT_GT(after.z - before.z, 0.01f);
  EXPECT_LT(std::fabs(after.x - before.x), after.z - before.z);
}

}  // namespace
