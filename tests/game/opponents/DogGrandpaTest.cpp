// The dog's state machine in a small yard: it trails a stand-in Grandpa, then
// guards its four points, chases, eats meat, is stunned and catches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/opponents/DogGrandpa.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/Door.h"
#include "tests/game/opponents/OpponentFixture.h"

namespace {

using engine::Vec3;
using game::DogGrandpa;
using game::VariblesGlobal;

// Index i here belongs to name i below, and GuardIndex returns the same index, so both arrays must
// keep their order. The points are the corners of a square with sides of 24.
const Vec3 kGuard[4] = {{-12, 0, -12}, {12, 0, -12}, {12, 0, 12}, {-12, 0, 12}};
const char* const kGuardNames[4] = {"DogPos0", "DogPos1", "DogPos2", "DogPos3"};
// The nearest guard point is DogPos1, 7.5 away on both axes and so about 10.6 in a straight line.
const Vec3 kMeatHome{19.5f, 0, -19.5f};  // more than 7 from every way between the guard points

// The dog at the origin facing +z next to Grandpa (so it stays put until a
// test moves him), the dark-key door, the meat far off and the player far
// behind.
struct Yard {
  // A test must set GameMode and the other globals before it builds a Yard, because the
  // constructor already runs the first frame and the dog looks around in it.
  harness::Harness h;
  DogGrandpa* dog = nullptr;
  Vec3 at{};

  explicit Yard(Vec3 grandpaAt = {0, 0, 0}, bool doorLocked = true) {
    std::string objects = R"({"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
      {"prefab": "Opponents/Dog", "name": "DogGrandPa", "position": [0, 0, 0]},
      {"name": "doorKeyDark", "position": [0, 0, 19], "components": [{"type": "Door", "Lock": )" +
                          std::string(doorLocked ? "true" : "false") + R"(, "LockNameKey": "KeyDark"}]},
      {"name": "gm_meat", "position": )" + oppfix::Vec(kMeatHome) + "}";
    objects += ",\n" + oppfix::MarkerJson("GrandPA", grandpaAt);
    for (int i = 0; i < 4; ++i) objects += ",\n" + oppfix::MarkerJson(kGuardNames[i], kGuard[i]);
    // The same constant places the object and fills the global, so the eating test can expect the
    // meat back at exactly this spot.
    VariblesGlobal::game2_meatCoor = kMeatHome;
    // If loading fails, dog stays null. The tests check that first, as now() and speed() use the
    // pointer without asking.
    if (!h.LoadJson(oppfix::LevelJson({0, 1, -19}, objects))) return;
    h.Step();
    dog = h.Get<DogGrandpa>("DogGrandPa");
    // Taken after the first frame, so that offsets count from where the dog really stands and not
    // from the position in the JSON.
    at = dog ? dog->transform().position() : Vec3{};
  }
  Vec3 now() const { return dog->transform().position(); }
  float speed() const { return dog->GetComponent<engine::NavMeshAgent>()->speed; }
  // The offset is from the dog's starting place, not from where it has run to since.
  void PlayerAt(Vec3 offset) { oppfix::PutPlayer(h, at + offset); }
  engine::GameObject* Meat() { return h.world().FindIncludingInactive("gm_meat"); }
};

// With gravity off the bullet stays where it is put, so placing it inside the dog is enough for a
// hit.
void Bullet(harness::Harness& h, Vec3 at) {
  engine::GameObject* bullet = h.world().Spawn("Bullet");
  bullet->SetTag("bullet");
  bullet->transform().SetPosition(at);
  bullet->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  bullet->AddComponent<engine::Rigidbody>()->useGravity = false;
}

// Gives -1 for any target that is not a guard point, such as Grandpa's position, so a set from
// TargetsOver can hold -1 as well.
int GuardIndex(Vec3 target) {
  for (int i = 0; i < 4; ++i)
    if (engine::Distance(target, kGuard[i]) < 0.01f) return i;
  return -1;
}

// The guard points it heads for over `seconds`.
std::set<int> TargetsOver(Yard& y, float seconds) {
  std::set<int> seen;
  // The target is read after every frame, so even one held for a single frame is noted. With
  // frames of 0.1 s, 150 s are about 1500 steps.
  for (float t = 0; t < seconds; t += y.h.frameTime()) {
    y.h.Step();
    seen.insert(GuardIndex(DogGrandpa::PositionGo));
  }
  return seen;
}

TEST(DogGrandpa, TrailsGrandpaThenGuardsTwoPointsUntilTheDarkDoorOpensThenFour) {
  VariblesGlobal::GameMode = 0;  // nobody is seen: only the round is watched
  Yard y({8, 0, 0});
  ASSERT_NE(y.dog, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(y.h.Find(kGuardNames[i]), nullptr) << "markers are removed";
  EXPECT_FLOAT_EQ(y.speed(), 3.6f);
  y.h.SetFrameTime(0.05f);
  y.h.StepSeconds(6.0f);
  EXPECT_LE(engine::Distance(y.now(), {8, 0, 0}), 3.0f) << "it keeps to Grandpa";

  // Grandpa walks off: it re-targets him without waiting.
  engine::GameObject* grandpa = y.h.Find("GrandPA");
  grandpa->transform().SetPosition({-8, 0, 6});
  y.h.StepSeconds(8.0f);
  // The target must equal his position exactly, while the dog itself may stop up to 3 short of it.
  EXPECT_EQ(DogGrandpa::PositionGo, (Vec3{-8, 0, 6}));
  EXPECT_LE(engine::Distance(y.now(), {-8, 0, 6}), 3.0f);
  EXPECT_FLOAT_EQ(y.speed(), 3.6f) << "trailing never speeds it up";

  // Ends the trailing and starts the guard round.
  VariblesGlobal::game2_PosGrandPA = 1;
  y.h.SetFrameTime(0.1f);
  // The points are gathered as a set over a long time, so the test does not depend on the order in
  // which they are visited.
  std::set<int> locked = TargetsOver(y, 150.0f);
  EXPECT_TRUE(locked.count(0) && locked.count(1) && !locked.count(2) && !locked.count(3))
      << "locked door: only DogPos0 and DogPos1";
  EXPECT_FLOAT_EQ(y.speed(), 9.0f) << "the first arrival on guard sets the run speed";

  y.h.Get<game::Door>("doorKeyDark")->Lock = false;
  std::set<int> open = TargetsOver(y, 250.0f);
  EXPECT_TRUE(open.count(2) && open.count(3)) << "the door open: all four points";

  // The paddle in the hand sends it to DogPos2 at every new target; the board to DogPos3.
  for (const auto& [item, point] : {std::pair{"canoePaddle", 2}, std::pair{"Wood", 3}}) {
    SCOPED_TRACE(item);
    VariblesGlobal::SelectObject = item;
    // The item counts only when a new target is chosen. These 10 s let the dog finish the way it
    // is on, and their result is dropped; the next 60 s must then show one point alone.
    TargetsOver(y, 10.0f);
    std::set<int> held = TargetsOver(y, 60.0f);
    EXPECT_EQ(held, (std::set<int>{point}));
  }
}

TEST(DogGrandpa, SeesAllRoundInMostModesAndSensesWithinTwelve) {
  struct Case {
    const char* what;
    int mode;
    Vec3 offset;
    bool seen;
  };
  // The dog faces +z, so a negative z is behind it. The offset at 130 degrees is 18 * sin 130 =
  // 13.79 and 18 * cos 130 = -11.57. In easy mode that direction is still in view at 18, while
  // straight behind the dog notices nothing beyond 12.
  const Case cases[] = {
      {"classic, behind at 18", 1, {0, 0, -18}, true},
      {"hard, behind at 18", 2, {0, 0, -18}, true},
      {"easy, behind at 12", 3, {0, 0, -12}, true},
      {"easy, behind at 12.5", 3, {0, 0, -12.5f}, false},
      {"easy, 130 degrees off at 18", 3, {13.79f, 0, -11.57f}, true},
      {"ghost, in front at 3", 0, {0, 0, 3}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The globals outlive a Yard, so each case clears them first, and only then sets its mode.
    engine::ProcessState::ResetAll();
    VariblesGlobal::GameMode = k.mode;
    Yard y;
    ASSERT_NE(y.dog, nullptr);
    y.PlayerAt(k.offset);
    y.h.Step();
    EXPECT_EQ(VariblesGlobal::DogSee, k.seen ? 1 : 0);
    // Sight changes the speed in the same frame: 9 for the chase, 3.6 otherwise.
    EXPECT_FLOAT_EQ(y.speed(), k.seen ? 9.0f : 3.6f);
  }
}

TEST(DogGrandpa, ChasesAndCatchesWithTheDarkDoorOpenThePlayerRespawns) {
  VariblesGlobal::GameMode = 1;
  Yard y({0, 0, 0}, /*doorLocked=*/false);
  ASSERT_NE(y.dog, nullptr);
  y.PlayerAt({0, 0, -10});
  bool biting = false, bloodAtOnce = false;
  // Gives up after 300 frames, 5 s at 60 frames a second.
  for (int i = 0; i < 60 * 5 && !biting; ++i) {
    y.h.Step();
    biting = y.dog->State == 3;
    // Read in the very frame in which the bite begins, since the loop ends there. Blood that came
    // a frame later would fail.
    bloodAtOnce = biting && VariblesGlobal::tCanvasBlood == 1;
  }
  ASSERT_TRUE(biting) << "it runs the player down";
  EXPECT_TRUE(bloodAtOnce) << "the blood shows from the first bite";
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
  EXPECT_NE(y.h.Find("soundDogAttack"), nullptr);
  engine::GameObject* camera = y.h.world().FindIncludingInactive("CameraDogPA");
  EXPECT_TRUE(camera->activeSelf());

  // Puts something in the hand during the bite, so that its loss at the end can be seen.
  VariblesGlobal::SelectObject = "meat";
  y.h.StepSeconds(1.4f);
  EXPECT_EQ(y.dog->State, 3);
  // 1.4 s and 0.15 s together pass the 1.5 s mark, so the change of state is caught between the
  // two checks.
  y.h.StepSeconds(0.15f);
  EXPECT_EQ(y.dog->State, 4) << "the bite lasts 1.5 s";
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(VariblesGlobal::ActionDropDown, 1);
  // No longer kinematic, the camera's body is now moved by physics.
  EXPECT_FALSE(camera->GetComponent<engine::Rigidbody>()->isKinematic);

  y.h.StepSeconds(4.0f);
  EXPECT_EQ(VariblesGlobal::Death, 1);
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_LE(engine::Distance(oppfix::Player(y.h)->transform().position(), {-15, 1, -15}), 1.0f) << "at SpawnPoint";
  EXPECT_LE(engine::Distance(y.now(), y.at), 0.5f) << "the dog is back at its start";
}

TEST(DogGrandpa, CatchWhileTheDarkDoorIsLockedStartsTheChapterAgain) {
  VariblesGlobal::GameMode = 1;
  Yard y;
  ASSERT_NE(y.dog, nullptr);
  // At 1.5 the dog catches at once, so 1.6 s are enough for the whole bite.
  y.PlayerAt({0, 0, 1.5f});
  y.h.StepSeconds(1.6f);
  ASSERT_EQ(y.dog->State, 4);
  // Counted only after the bite, so the one extra load must come from the end of the catch.
  const int loads = y.h.world().sceneLoadCount();
  y.h.StepSeconds(4.1f);
  // The chapter scene loads again under the loading panel (its level start counts from zero again).
  EXPECT_EQ(y.h.world().sceneLoadCount(), loads + 1);
  EXPECT_EQ(y.h.world().activeSceneName(), "game2");
  EXPECT_EQ(y.h.world().FindIncludingInactive("TextTable"), nullptr) << "the fixture yard is gone";
}

TEST(DogGrandpa, MeatWithinSevenMakesItEatBlindForAMinute) {
  // The limit of 7 belongs to the range: at 7.0 the dog eats, at 7.01 it does not.
  for (const float away : {7.0f, 7.01f}) {
    SCOPED_TRACE(away);
    engine::ProcessState::ResetAll();
    Yard y;
    ASSERT_NE(y.dog, nullptr);
    y.Meat()->transform().SetPosition(y.at + Vec3{away, 0, 0});
    y.h.Step();
    EXPECT_EQ(y.dog->State == DogGrandpa::kEating, away <= 7.0f);
  }

  engine::ProcessState::ResetAll();
  VariblesGlobal::GameMode = 1;
  VariblesGlobal::PlayerHide = 1;  // not seen before the meat is noticed
  Yard y;
  ASSERT_NE(y.dog, nullptr);
  y.Meat()->transform().SetPosition(y.at + Vec3{5, 0, 0});
  // The distance is the root of 6*6 + 17*17, about 18.03, which the dog would see in this mode.
  y.PlayerAt({-6, 0, 17});  // 18 away, ahead of it: seen unless it is eating
  y.h.Step();
  // Shown again only now that the dog is eating. Had the player been visible in the frame before,
  // the dog could have started a chase instead.
  VariblesGlobal::PlayerHide = 0;
  ASSERT_EQ(y.dog->State, DogGrandpa::kEating);
  EXPECT_FLOAT_EQ(y.speed(), 3.0f);
  EXPECT_EQ(y.h.Find("infobox"), nullptr) << "the player is more than 10 away: no hint";
  y.h.SetFrameTime(0.1f);
  bool everSeen = false;
  // Stops about a second short of the minute; the 1.2 s stepped afterwards go past its end.
  for (float t = 0; t < 59.0f; t += 0.1f) {
    y.h.Step();
    everSeen = everSeen || VariblesGlobal::DogSee == 1;
  }
  EXPECT_FALSE(everSeen);
  EXPECT_LE(engine::Distance(y.now(), y.Meat()->transform().position()), 2.0f) << "it went to the meat";
  EXPECT_EQ(y.dog->AnimT2, "isEat");
  y.h.StepSeconds(1.2f);
  EXPECT_EQ(y.Meat()->transform().position(), kMeatHome) << "the meat is back where the level put it";
  EXPECT_NE(y.dog->State, DogGrandpa::kEating);
  y.h.Step(2);
  EXPECT_EQ(VariblesGlobal::DogSee, 1) << "and it sees again";
  EXPECT_FLOAT_EQ(y.speed(), 9.0f);
}

TEST(DogGrandpa, MeatNearThePlayerGivesTheHintOnce) {
  VariblesGlobal::GameMode = 0;
  Yard y;
  ASSERT_NE(y.dog, nullptr);
  // Exactly 10 from the dog, where the hint still comes; in the eating test the player stands at
  // 18 and gets none.
  y.PlayerAt({0, 0, -10});
  y.Meat()->transform().SetPosition(y.at + Vec3{3, 0, 0});
  y.h.Step();
  ASSERT_NE(y.h.Find("infobox"), nullptr);
  EXPECT_EQ(VariblesGlobal::infoboxText, game::VariblesGlobalText::Text51);
}

TEST(DogGrandpa, StunLastsFiveSecondsAndNeverInterruptsACatch) {
  VariblesGlobal::GameMode = 0;
  Yard y;
  ASSERT_NE(y.dog, nullptr);
  Bullet(y.h, y.at + Vec3{0, 0.5f, 0});
  y.h.Step(2);
  ASSERT_EQ(y.dog->State, 2);
  // 4.8 s are still within the 5 s of the stun, and the 0.3 s stepped next go beyond them.
  y.h.StepSeconds(4.8f);
  EXPECT_EQ(y.dog->State, 2);
  y.h.StepSeconds(0.3f);
  EXPECT_NE(y.dog->State, 2);

  engine::ProcessState::ResetAll();
  VariblesGlobal::GameMode = 1;
  Yard c({0, 0, 0}, false);
  c.PlayerAt({0, 0, 1.5f});
  c.h.Step();
  ASSERT_EQ(c.dog->State, 3);
  Bullet(c.h, c.at + Vec3{0, 0.5f, 0});
  // Two frames were enough for the bullet to stun the dog above, so after three it would have
  // taken effect here if the bite allowed it.
  c.h.Step(3);
  EXPECT_EQ(c.dog->State, 3) << "a bullet during the bite does nothing";
}

}  // namespace
