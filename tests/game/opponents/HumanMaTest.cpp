/*
 * Puts Ridora in small JSON levels and checks what she sees and how a catch, a stun, a search and
 * a patrol run their course. Most tests hold her still, place the player at an offset from her,
 * step the harness and then read her State and the static fields of VariblesGlobal and HumanMa.
 * Those statics outlive a level, so a test that builds more than one level resets them in between.
 * In these checks State 0 is patrol, 1 the search, 2 the stun, 3 the attack and 4 the knock-down.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Animator.h"
#include "engine/core/ProcessState.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/opponents/HumanMa.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/opponents/OpponentFixture.h"

namespace {

using engine::Vec3;
using game::HumanMa;
using game::VariblesGlobal;

// Ridora standing still (agent speed 0) at the origin, facing +z, and the
// player somewhere far away until a test places them.
struct StandingRidora {
  harness::Harness h;
  HumanMa* ma = nullptr;
  // Read after the first step rather than assumed to be the origin, so the offsets in the tests
  // count from where she really stands.
  Vec3 at{};

  explicit StandingRidora(const std::string& extra = "", const char* scene = "fixture") {
    std::string objects = oppfix::OpponentJson("Ridora", {0, 0, 0}, 0.0f);
    if (!extra.empty()) objects += ",\n" + extra;
    // A constructor cannot use gtest's fatal assertions, so a failed load just leaves `ma` null
    // and the tests check that before they go on. The player starts 19 units straight behind her,
    // beyond the 7 at which she notices someone there.
    if (!h.LoadJson(oppfix::LevelJson({0, 1, -19}, objects), scene)) return;
    h.Step();
    ma = h.Get<HumanMa>("GrandMA");
    at = ma ? ma->transform().position() : Vec3{};
  }
  // The player at an offset from her, at her own height.
  void PlayerAt(Vec3 offset) { oppfix::PutPlayer(h, at + offset); }
};

void Bullet(harness::Harness& h, Vec3 at) {
  engine::GameObject* bullet = h.world().Spawn("Bullet");
  bullet->SetTag("bullet");
  bullet->transform().SetPosition(at);
  bullet->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  // Without gravity the sphere stays at the height of her body instead of dropping before the
  // physics step meets it.
  bullet->AddComponent<engine::Rigidbody>()->useGravity = false;
}

TEST(HumanMa, SightLimitsOfDistanceAngleAndMode) {
  struct Case {
    const char* what;
    int mode;
    Vec3 offset;
    bool seen;
  };
  // The angle is counted from straight ahead to one side and must be smaller than the limit: {10,
  // 0, 0} is 90 degrees off, seen with 130 but not with 90. {5, 0, -8.66} is 150 degrees off at
  // distance 10, so it passes only Hard's 160. Within 7 units the angle does not matter, while the
  // distance limits themselves still count as seen.
  const Case cases[] = {
      {"50 ahead", 1, {0, 0, 50.0f}, true},
      {"50.01 ahead", 1, {0, 0, 50.01f}, false},
      {"7 behind", 1, {0, 0, -7.0f}, true},
      {"7.01 behind", 1, {0, 0, -7.01f}, false},
      {"10 to the side, inside 130", 1, {10, 0, 0}, true},
      {"exactly the Easy angle of 90", 3, {10, 0, 0}, false},
      {"just inside the Easy angle", 3, {10, 0, 0.2f}, true},
      {"Hard sees 150 degrees off", 2, {5, 0, -8.66f}, true},
      {"Classic does not", 1, {5, 0, -8.66f}, false},
      {"Ghost mode, close ahead", 0, {0, 0, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ProcessState::ResetAll();
    // Set after the reset, which would wipe it, and before the level loads, so she starts up in
    // this mode.
    VariblesGlobal::GameMode = c.mode;
    StandingRidora r;
    ASSERT_NE(r.ma, nullptr);
    r.PlayerAt(c.offset);
    r.h.Step();
    EXPECT_EQ(VariblesGlobal::MaSee, c.seen ? 1 : 0);
    if (c.seen) {
      Vec3 p = oppfix::Player(r.h)->transform().position();
      EXPECT_EQ(HumanMa::PositionGo, p) << "she heads for the player";
    }
  }
}

TEST(HumanMa, ModeSetsFieldOfViewAndSpeed) {
  struct Case {
    int mode;
    float angle;
    float speed;
  };
  for (const Case& c : {Case{0, 130, 2.2f}, Case{1, 130, 2.2f}, Case{2, 160, 3.5f}, Case{3, 90, 1.8f}}) {
    SCOPED_TRACE(c.mode);
    engine::ProcessState::ResetAll();
    VariblesGlobal::GameMode = c.mode;
    harness::Harness h;
    // No speed is passed here, because StandingRidora's 0 would hide the speed that the mode gives
    // her.
    ASSERT_TRUE(h.LoadJson(oppfix::LevelJson({0, 1, -19}, oppfix::OpponentJson("Ridora", {0, 0, 0}))));
    h.Step();
    auto* ma = h.Get<HumanMa>("GrandMA");
    EXPECT_FLOAT_EQ(ma->AngleSee, c.angle);
    EXPECT_FLOAT_EQ(ma->navMeshAgent->speed, c.speed);
  }
}

TEST(HumanMa, WallBlocksSightAndHiddenPlayerIsNeverSeen) {
  // The wall covers x from -2 to 2 at z = 5. The line to {0, 0, 10} runs into it, while the line
  // to {6, 0, 10} crosses z = 5 at x = 3, one unit past its end.
  StandingRidora walled(oppfix::WallJson("Wall", {0, 1.5f, 5}, {4, 3, 0.3f}));
  ASSERT_NE(walled.ma, nullptr);
  walled.PlayerAt({0, 0, 10});
  walled.h.StepSeconds(0.5f);
  EXPECT_EQ(VariblesGlobal::MaSee, 0) << "the wall is in the way";
  walled.PlayerAt({6, 0, 10});
  walled.h.Step();
  EXPECT_EQ(VariblesGlobal::MaSee, 1) << "past the end of the wall";

  // MaSee is still 1 from the check above and would spoil the next one without a reset.
  engine::ProcessState::ResetAll();
  StandingRidora r;
  VariblesGlobal::PlayerHide = 1;
  // The player stands right on top of her, well inside catching distance, so only the hiding flag
  // can prevent the catch.
  r.PlayerAt({0, 0, 0});
  r.h.StepSeconds(0.5f);
  EXPECT_EQ(VariblesGlobal::MaSee, 0);
  EXPECT_NE(r.ma->State, 3) << "no catch of a hidden player";
}

// The catch runs on a clock: the attack lasts up to 1 s, the ad decision follows 3 s into the
// knock-down, and about a second later everyone is put back. The steps below stop shortly before
// and after these moments, at about 1.0, 3.9, 4.1 and 5.1 s.
TEST(HumanMa, CatchCompletesEvenIfThePlayerHidesAndRespawnsEveryone) {
  StandingRidora r;
  ASSERT_NE(r.ma, nullptr);
  // These three start with values the catch has to clear; left at their defaults, the checks
  // further down would prove nothing.
  VariblesGlobal::SelectObject = "Axe";
  VariblesGlobal::BankaEnergyTime = 30.0f;
  VariblesGlobal::tCanvasUpDown = 1;
  engine::GameObject* camera = r.h.world().FindIncludingInactive("CameraGrandMA");
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->activeSelf()) << "the kill camera is off until a catch";
  // Physics moves the camera once it is knocked over, so its resting place is kept to show that it
  // returns exactly there.
  const Vec3 cameraLocal = camera->transform().localPosition();

  r.PlayerAt({0, 0, 2.0f});
  r.h.Step();
  EXPECT_EQ(r.ma->State, 3) << "2 units away starts the catch";
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(r.h.world().FindComponents<engine::Animator>().front()->GetBool("attack"));

  // The player slips away and hides: the catch does not care.
  r.PlayerAt({0, 0, 30});
  r.h.StepSeconds(1.0f);
  EXPECT_EQ(r.ma->State, 4);
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(VariblesGlobal::ActionDropDown, 1);
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 1);
  EXPECT_FLOAT_EQ(VariblesGlobal::BankaEnergyTime, 0.0f);
  EXPECT_FALSE(camera->GetComponent<engine::Rigidbody>()->isKinematic) << "the camera is knocked over";

  r.h.StepSeconds(2.9f);
  EXPECT_FALSE(VariblesGlobal::ShowADinter) << "the ad decision waits for 3 s of knock-down";
  r.h.StepSeconds(0.2f);
  EXPECT_TRUE(VariblesGlobal::ShowADinter);
  // The ad is decided before the death is counted, so the counter still shows the old value here.
  EXPECT_EQ(VariblesGlobal::Death, 0);

  r.h.StepSeconds(1.0f);
  EXPECT_EQ(r.ma->State, 0);
  EXPECT_EQ(VariblesGlobal::Death, 1);
  EXPECT_EQ(r.h.Find("IcoSkullText")->GetComponent<engine::Text>()->text, "1");
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
  EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(camera->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(camera->transform().localPosition(), cameraLocal);
  EXPECT_EQ(oppfix::Player(r.h)->transform().position(), (Vec3{-15, 1, -15})) << "back at SpawnPoint";
  EXPECT_LT(engine::Distance(r.ma->transform().position(), r.ma->HumanMaPos), 0.05f);
  EXPECT_EQ(r.h.world().activeSceneName(), "fixture") << "no bad ending outside Hard mode";
}

TEST(HumanMa, BulletStunsForTwoMinutesButNotDuringACatch) {
  StandingRidora r;
  ASSERT_NE(r.ma, nullptr);
  // The stun part simulates about 180 s; at 0.05 s a frame that takes some 3600 steps.
  r.h.SetFrameTime(0.05f);
  Bullet(r.h, r.at + Vec3{0, 1, 0});
  r.h.Step(2);
  ASSERT_EQ(r.ma->State, 2);
  EXPECT_TRUE(r.h.world().FindComponents<engine::Animator>().front()->GetBool("die"));
  // One unit away would start a catch at once if she were awake.
  r.PlayerAt({0, 0, 1});
  r.h.StepSeconds(60.0f);
  EXPECT_EQ(VariblesGlobal::MaSee, 0) << "a stunned Ridora sees nothing";
  // Moved out of reach before the stun ends, or she would go straight into a catch instead of
  // State 0.
  r.PlayerAt({0, 0, 40});
  // A second bullet restarts the two minutes.
  Bullet(r.h, r.at + Vec3{0, 1, 0});
  // The first stun had 60 s left, so still being stunned after 119 s shows that the second bullet
  // restarted the count; 1.2 s more passes 120.
  r.h.StepSeconds(119.0f);
  EXPECT_EQ(r.ma->State, 2);
  r.h.StepSeconds(1.2f);
  EXPECT_EQ(r.ma->State, 0);

  engine::ProcessState::ResetAll();
  StandingRidora attacking;
  attacking.PlayerAt({0, 0, 1.5f});
  attacking.h.Step();
  ASSERT_EQ(attacking.ma->State, 3);
  Bullet(attacking.h, attacking.at + Vec3{0, 1, 0});
  attacking.h.Step(3);
  EXPECT_EQ(attacking.ma->State, 3) << "a bullet during the attack does nothing";
  attacking.h.StepSeconds(1.0f);
  Bullet(attacking.h, attacking.at + Vec3{0, 1, 0.3f});
  attacking.h.Step(3);
  EXPECT_EQ(attacking.ma->State, 4) << "nor during the knock-down";
}

// Ridora in chapter 1 with her five patrol points.
std::string PatrolPoints() {
  return oppfix::MarkerJson("table45", {12, 0, 12}) + ",\n" + oppfix::MarkerJson("ChairMainRoom", {-12, 0, 12}) +
         ",\n" + oppfix::MarkerJson("pumpkin371", {12, 0, -12}) + ",\n" +
         oppfix::MarkerJson("kitchenFridge", {-12, 0, -12}) + ",\n" + oppfix::MarkerJson("sideTable_4", {0, 0, 15});
}

// The comparison is exact because her target is the marker's own position. Keep this list in step
// with PatrolPoints.
bool IsPatrolPoint(Vec3 p) {
  for (Vec3 q : {Vec3{12, 0, 12}, Vec3{-12, 0, 12}, Vec3{12, 0, -12}, Vec3{-12, 0, -12}, Vec3{0, 0, 15}})
    if (p == q) return true;
  return false;
}

TEST(HumanMa, LosingSightKeepsItJustOverASecondThenSearchesAndPatrols) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(oppfix::LevelJson({0, 1, -19}, oppfix::OpponentJson("Ridora", {0, 0, 0}) + ",\n" +
                                                              PatrolPoints()),
                         "game"));
  h.Step();
  auto* ma = h.Get<HumanMa>("GrandMA");
  ASSERT_NE(ma, nullptr);
  EXPECT_EQ(HumanMa::PositionGo, (Vec3{12, 0, 12})) << "first target in chapter 1";

  const Vec3 me = ma->transform().position();
  oppfix::PutPlayer(h, me + Vec3{0, 0, 10});
  h.Step();
  ASSERT_EQ(VariblesGlobal::MaSee, 1);

  // The player ducks into a hiding place a little further on.
  const Vec3 hideAt = me + Vec3{4, 0, 12};
  oppfix::PutPlayer(h, hideAt);
  VariblesGlobal::PlayerHide = 1;
  // The two steps stop at 0.98 s and 1.03 s, on either side of the moment when sight is dropped.
  h.StepSeconds(0.98f);
  EXPECT_EQ(VariblesGlobal::MaSee, 1) << "sight is kept for a second";
  h.StepSeconds(0.05f);
  EXPECT_EQ(VariblesGlobal::MaSee, 0);
  EXPECT_EQ(HumanMa::PositionGo, hideAt) << "then she heads where the player is now";

  float searchStarted = -1;
  // Stops after 1200 frames, so an agent that never arrives fails the check below instead of
  // hanging the test.
  for (int i = 0; i < 60 * 20 && searchStarted < 0; ++i) {
    h.Step();
    if (ma->State == 1) searchStarted = h.world().time().time;
  }
  ASSERT_GE(searchStarted, 0.0f) << "she reaches the point and searches";
  EXPECT_LE(engine::Distance(ma->transform().position(), hideAt), 2.0f);
  h.Step();
  EXPECT_EQ(ma->AnimT2, "search");
  // One step has already run since the search began, so this ends just short of 5 s and the next
  // 0.2 s goes past it.
  h.StepSeconds(4.85f);
  EXPECT_EQ(ma->State, 1);
  h.StepSeconds(0.2f);
  EXPECT_EQ(ma->State, 0) << "back to patrol after 5 s";
  EXPECT_TRUE(IsPatrolPoint(HumanMa::PositionGo));
}

TEST(HumanMa, StandingStillOnPatrolForSixSecondsPicksANewPoint) {
  // At speed 0 she can never reach her patrol point, which is what makes TimerZastryala run.
  StandingRidora r(PatrolPoints(), "game");
  ASSERT_NE(r.ma, nullptr);
  r.h.StepSeconds(5.9f);
  EXPECT_EQ(r.ma->State, 0);
  EXPECT_GT(r.ma->TimerZastryala, 5.7f);
  auto* animator = r.h.world().FindComponents<engine::Animator>().front();
  EXPECT_TRUE(animator->GetBool("idle")) << "she shows idle while she stands";
  EXPECT_FALSE(animator->GetBool("walk"));
  r.h.StepSeconds(0.2f);
  EXPECT_LT(r.ma->TimerZastryala, 0.2f) << "the timer starts over";
  EXPECT_TRUE(IsPatrolPoint(HumanMa::PositionGo));
}

TEST(HumanMa, HardModeCatchLoadsRidorasBadEnding) {
  VariblesGlobal::GameMode = 2;
  // Starts at 1 because her ending is number 0; the check then shows that the catch wrote it.
  VariblesGlobal::BadEndNumber = 1;
  StandingRidora r;
  ASSERT_NE(r.ma, nullptr);
  r.PlayerAt({0, 0, 1.0f});
  r.h.StepSeconds(5.1f);
  EXPECT_EQ(r.h.world().activeSceneName(), "badend");
  EXPECT_EQ(VariblesGlobal::BadEndNumber, 0);
  EXPECT_EQ(VariblesGlobal::Death, 1);
}

}  // namespace
