/*
 * Checks how Grandpa keeps to his post, answers alarms, is stunned and catches the player, and
 * then how he and Ridora behave in one level. An alarm is a static request: a test sets
 * HumanPa::State2 to 1, and on his next step he takes it, clears it and makes the player's
 * position his target. CameraPosition tells whether he is at home, and PositionGo where he is
 * heading. The later tests cover what the two opponents share: the count behind the
 * advertisements, the pause flag and the line of sight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/opponents/HumanMa.h"
#include "game/opponents/HumanPa.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/opponents/OpponentFixture.h"

namespace {

using engine::Vec3;
using game::HumanPa;
using game::VariblesGlobal;

const Vec3 kPost{5, 0, 5};

// Grandpa at his post; the player far behind him until a test moves them.
struct GrandpaAtHome {
  harness::Harness h;
  HumanPa* pa = nullptr;

  // The default of -1 keeps the prefab's walking speed for tests in which he must move; 0 pins him
  // for tests of sight and catching.
  explicit GrandpaAtHome(float speed = -1.0f, const std::string& extra = "") {
    std::string objects = oppfix::MarkerJson("PosGrandPA", kPost) + ",\n" + oppfix::OpponentJson("Grandpa", kPost, speed);
    if (!extra.empty()) objects += ",\n" + extra;
    // The player starts 19 units directly behind him. That is too far for the 7-unit rule, and
    // straight behind is outside even Hard mode's view, so the first step begins no chase.
    if (!h.LoadJson(oppfix::LevelJson({5, 1, -14}, objects))) return;
    h.Step();
    pa = h.Get<HumanPa>("GrandPA");
  }
  // Read anew on each call because he walks about; `pa` must have been checked for null first.
  Vec3 at() const { return pa->transform().position(); }
};

TEST(HumanPa, StaysAtHisPostWhenNothingHappens) {
  GrandpaAtHome g;
  ASSERT_NE(g.pa, nullptr);
  EXPECT_EQ(g.h.Find("PosGrandPA"), nullptr) << "the marker is removed";
  // His post is remembered as a position, so it survives the removal of the marker.
  EXPECT_EQ(g.pa->DefaultPosition, kPost);
  g.h.SetFrameTime(0.05f);
  g.h.StepSeconds(20.0f);
  EXPECT_EQ(g.pa->State, 0);
  EXPECT_TRUE(HumanPa::CameraPosition);
  EXPECT_EQ(HumanPa::PositionGo, kPost);
  EXPECT_LE(engine::Distance(g.at(), kPost), 1.0f);
  EXPECT_EQ(g.pa->AnimT2, "idle");
}

TEST(HumanPa, AnswersAnAlarmSearchesThereAndWalksHome) {
  GrandpaAtHome g;
  ASSERT_NE(g.pa, nullptr);
  const Vec3 alarmAt{5, 0.1f, -8};
  oppfix::PutPlayer(g.h, alarmAt);
  VariblesGlobal::PlayerHide = 1;  // out of his sight the whole time
  // Raises the request by hand, as a camera zone would when the player enters it.
  HumanPa::State2 = 1;
  g.h.Step();
  EXPECT_EQ(HumanPa::State2, 0) << "the request is taken";
  EXPECT_EQ(HumanPa::PositionGo, alarmAt);
  g.h.StepSeconds(1.5f);
  EXPECT_FALSE(HumanPa::CameraPosition) << "away from his post the zones are silent";
  EXPECT_EQ(g.pa->AnimT2, "walk");

  bool searched = false;
  // Gives him 1200 frames to get there, so a blocked path ends in a failed assertion and not in an
  // endless loop.
  for (int i = 0; i < 60 * 20 && !searched; ++i) {
    g.h.Step();
    searched = g.pa->State == 1;
  }
  ASSERT_TRUE(searched);
  EXPECT_LE(engine::Distance(g.at(), alarmAt), 2.5f);
  // Just over the 5 s that a search lasts.
  g.h.StepSeconds(5.1f);
  EXPECT_EQ(g.pa->State, 0);
  EXPECT_EQ(HumanPa::PositionGo, kPost) << "after the search he heads home";
  // The way home is up to 13 units, from z = -8 back to z = 5, and he must be within 1 unit of the
  // post for the zones to work again.
  g.h.StepSeconds(12.0f);
  EXPECT_LE(engine::Distance(g.at(), kPost), 1.0f);
  EXPECT_TRUE(HumanPa::CameraPosition);
}

TEST(HumanPa, BulletStunsForTwoHundredSecondsAndAnAlarmMeanwhileWaits) {
  GrandpaAtHome g;
  ASSERT_NE(g.pa, nullptr);
  // About 200 s are simulated, so the coarse frame keeps this to some 2000 steps.
  g.h.SetFrameTime(0.1f);
  engine::GameObject* bullet = g.h.world().Spawn("Bullet");
  bullet->SetTag("bullet");
  bullet->transform().SetPosition(g.at() + Vec3{0, 1, 0});
  bullet->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  bullet->AddComponent<engine::Rigidbody>()->useGravity = false;
  g.h.Step(2);
  ASSERT_EQ(g.pa->State, 2);
  // Removed so that no further contact can disturb the count of 200 s.
  g.h.world().Destroy(bullet);

  const Vec3 alarmAt{-8, 0.1f, 5};
  oppfix::PutPlayer(g.h, alarmAt);
  VariblesGlobal::PlayerHide = 1;
  HumanPa::State2 = 1;
  // The stun must still hold at 199 s and be over at 200.5 s; the 2 s after that give him time to
  // walk more than a unit.
  g.h.StepSeconds(199.0f);
  EXPECT_EQ(g.pa->State, 2);
  EXPECT_EQ(HumanPa::PositionGo, alarmAt) << "the alarm changed his target";
  EXPECT_LE(engine::Distance(g.at(), kPost), 0.1f) << "but he stays stunned";
  g.h.StepSeconds(1.5f);
  EXPECT_EQ(g.pa->State, 0);
  g.h.StepSeconds(2.0f);
  EXPECT_GT(engine::Distance(g.at(), kPost), 1.0f) << "he walks there once the stun ends";
}

TEST(HumanPa, HardModeSeesAlmostAllAroundAndHisCatchLoadsHisBadEnding) {
  struct Case {
    const char* what;
    Vec3 offset;
    bool seen;
  };
  // He faces +z; 179 degrees off is still in front of a 180-degree view.
  const float s = std::sin(179.0f * engine::kDeg2Rad), c = std::cos(179.0f * engine::kDeg2Rad);
  // The first offset is roughly {0.35, 0, -20}, a hair inside the view. Exactly behind is 180
  // degrees, which is not less than the limit, so at 10 units he misses the player; at 7 the
  // short-range rule applies whatever the angle.
  const Case cases[] = {
      {"179 degrees off at 20", {20 * s, 0, 20 * c}, true},
      {"exactly behind at 10", {0, 0, -10}, false},
      {"exactly behind at 7", {0, 0, -7}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    engine::ProcessState::ResetAll();
    VariblesGlobal::GameMode = 2;
    GrandpaAtHome g(0.0f);
    ASSERT_NE(g.pa, nullptr);
    EXPECT_FLOAT_EQ(g.pa->AngleSee, 180.0f);
    oppfix::PutPlayer(g.h, g.at() + k.offset);
    g.h.Step();
    EXPECT_EQ(VariblesGlobal::PaSee, k.seen ? 1 : 0);
  }

  engine::ProcessState::ResetAll();
  VariblesGlobal::GameMode = 2;
  GrandpaAtHome g(0.0f);
  // Within catching distance; 5.1 s covers the whole catch, up to the loading of the ending. His
  // number is 1, where Ridora's is 0.
  oppfix::PutPlayer(g.h, g.at() + Vec3{0, 0, 1.5f});
  g.h.StepSeconds(5.1f);
  EXPECT_EQ(g.h.world().activeSceneName(), "badend");
  EXPECT_EQ(VariblesGlobal::BadEndNumber, 1);
}

// The order tells a shared count from separate ones. Counted together, catches 1, 3 and 5 ask for
// an ad. Counted per opponent, Grandpa's first catch would ask and his second would not, giving
// true, true, false, false, true.
TEST(Opponents, EverySecondCatchByAnyOpponentAsksForAnAdvertisement) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(oppfix::LevelJson(
      {0, 1, -19}, oppfix::MarkerJson("PosGrandPA", {10, 0, 0}) + ",\n" + oppfix::OpponentJson("Grandpa", {10, 0, 0}, 0) +
                       ",\n" + oppfix::OpponentJson("Ridora", {-10, 0, 0}, 0))));
  h.Step();
  const Vec3 ridora = h.Find("GrandMA")->transform().position();
  const Vec3 grandpa = h.Find("GrandPA")->transform().position();
  std::vector<bool> asked;
  const Vec3 order[] = {ridora, grandpa, grandpa, ridora, grandpa};
  for (Vec3 at : order) {
    // Cleared each time, so a true value can only come from the catch that follows.
    VariblesGlobal::ShowADinter = false;
    oppfix::PutPlayer(h, at + Vec3{0, 0, 1.5f});
    // The ad is decided about 4 s into a catch, so 4.5 s includes it; the further second below
    // lets the catch finish before the next one starts.
    h.StepSeconds(4.5f);
    oppfix::PutPlayer(h, {0, 1, -19});
    h.StepSeconds(1.0f);
    asked.push_back(VariblesGlobal::ShowADinter);
  }
  EXPECT_EQ(VariblesGlobal::Death, 5);
  EXPECT_EQ(asked, (std::vector<bool>{true, false, true, false, true}));
}

// The pause flag holds both of them where they stand: Ridora on her way to a
// patrol point, Grandpa answering an alarm. Released, they walk on.
TEST(Opponents, PauseFreezesThemInPlaceUntilReleased) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(oppfix::LevelJson({0, 1, -19}, oppfix::MarkerJson("table45", {12, 0, 12}) + ",\n" +
                                                             oppfix::MarkerJson("PosGrandPA", {-10, 0, 0}) + ",\n" +
                                                             oppfix::OpponentJson("Grandpa", {-10, 0, 0}) + ",\n" +
                                                             oppfix::OpponentJson("Ridora", {0, 0, 0})),
                         "game"));
  h.Step();
  VariblesGlobal::PlayerHide = 1;  // nobody sees the player: only walking is measured
  oppfix::PutPlayer(h, {-10, 1, 12});
  HumanPa::State2 = 1;
  // Both must be under way before the pause, since holding still would prove nothing for someone
  // who was standing anyway.
  h.StepSeconds(1.0f);
  engine::GameObject* ridora = h.Find("GrandMA");
  engine::GameObject* grandpa = h.Find("GrandPA");
  const Vec3 ridoraAt = ridora->transform().position();
  const Vec3 grandpaAt = grandpa->transform().position();
  ASSERT_GT(engine::Distance(ridoraAt, Vec3{0, 0, 0}), 0.5f) << "Ridora is walking when the pause begins";
  ASSERT_GT(engine::Distance(grandpaAt, Vec3{-10, 0, 0}), 0.5f) << "Grandpa is walking when the pause begins";

  VariblesGlobal::PauseGame = true;
  // Three seconds is long enough for even a slow creep to exceed the 0.01 allowed.
  h.StepSeconds(3.0f);
  EXPECT_LT(engine::Distance(ridora->transform().position(), ridoraAt), 0.01f) << "Ridora crept while paused";
  EXPECT_LT(engine::Distance(grandpa->transform().position(), grandpaAt), 0.01f) << "Grandpa crept while paused";

  VariblesGlobal::PauseGame = false;
  h.StepSeconds(1.0f);
  EXPECT_GT(engine::Distance(ridora->transform().position(), ridoraAt), 0.5f) << "Ridora walks on";
  EXPECT_GT(engine::Distance(grandpa->transform().position(), grandpaAt), 0.5f) << "Grandpa walks on";
}

// Ridora looks at the player 10 m ahead. Grandpa's body in between hides the
// player from her; a trigger volume in between (a door's, a hint's) does not.
TEST(Opponents, AnotherOpponentHidesThePlayerButATriggerVolumeDoesNot) {
  struct Case {
    const char* what;
    std::string between;
    bool seen;
  };
  // Both obstacles stand at z = 5, halfway along her line of sight. The volume reaches from z =
  // 4.3 to 5.7 and would block the view if it were solid, so only its trigger flag lets her see
  // through.
  const Case cases[] = {
      {"nothing between", "", true},
      {"Grandpa between", oppfix::MarkerJson("PosGrandPA", {0, 0, 5}) + ",\n" + oppfix::OpponentJson("Grandpa", {0, 0, 5}, 0),
       false},
      {"a trigger volume between",
       R"({"name": "Volume", "position": [0, 1.5, 5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 3, 1.4]}]})",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ProcessState::ResetAll();
    std::string objects = oppfix::OpponentJson("Ridora", {0, 0, 0}, 0);
    // An empty entry must not add a comma, or the object list would no longer be valid JSON.
    if (!c.between.empty()) objects += ",\n" + c.between;
    harness::Harness h;
    ASSERT_TRUE(h.LoadJson(oppfix::LevelJson({0, 1, -19}, objects)));
    h.Step();
    oppfix::PutPlayer(h, h.Find("GrandMA")->transform().position() + Vec3{0, 0, 10});
    h.Step();
    EXPECT_EQ(VariblesGlobal::MaSee, c.seen ? 1 : 0);
  }
}

}  // namespace
