// The walkthrough bot on a small fixture: two rooms joined by a locked door,
// the key lying in the first room. The bot has only the player's inputs.
#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/World.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughRoute.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/Door.h"
#include "tests/harness/Harness.h"

namespace {

using game::VariblesGlobal;
using game::Walkthrough;
using game::WalkthroughRoute;

// Player at the south end; a wall at z = 5 with a doorway at x = 0 closed by
// a door locked with the green key; the key lies at (6, 0.5, -4).
const char* kRooms = R"({"objects": [
  {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
  {"prefab": "UI/HUD", "name": "Canvas"},
  {"name": "Floor", "position": [0, -0.05, 0], "scale": [30, 0.1, 30], "components": [{"type": "BoxCollider"}]},
  {"name": "WallW", "position": [-8, 1.5, 5], "scale": [14.4, 3, 0.2], "components": [{"type": "BoxCollider"}]},
  {"name": "WallE", "position": [8, 1.5, 5], "scale": [14.4, 3, 0.2], "components": [{"type": "BoxCollider"}]},
  {"name": "Crate", "position": [3, 0.5, -6], "scale": [1, 1, 1], "components": [{"type": "BoxCollider"}]},
  {"name": "Door1", "position": [-0.8, 1.2, 5], "components": [
    {"type": "BoxCollider", "size": [1.6, 2.4, 0.1], "center": [0.8, 0, 0]},
    {"type": "NavMeshIgnore"},
    {"type": "Door", "Lock": true, "LockNameKey": "KeyGreen", "Angle": 90}]},
  {"name": "gm_KeyGreen", "position": [6, 0.5, -4], "components": [
    {"type": "BoxCollider", "size": [0.3, 0.1, 0.3]}, {"type": "KeyGreen"}]},
  {"name": "Beyond", "position": [0, 0.5, 10]},
  {"prefab": "Player/FPSController", "name": "FPSController", "position": [0, 0.95, -8]}
]})";

WalkthroughRoute Route(const std::string& json) {
  engine::JsonValue value;
  std::string error;
  WalkthroughRoute route;
  EXPECT_TRUE(engine::ParseJson(json, "route", value, error)) << error;
  EXPECT_TRUE(game::ParseWalkthroughRoute(value, "route", route, error)) << error;
  return route;
}

class WalkthroughTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.LoadJson(kRooms)); }

  // Runs the route to its end (or `seconds`); the largest distance the player
  // moved in one frame lands in maxStep_.
  Walkthrough& Run(const std::string& json, float seconds = 120.0f) {
    auto& bot = h.world().GetSystem<Walkthrough>();
    bot.Begin(Route(json), false);
    engine::GameObject* player = h.Find("FPSController");
    engine::Vec3 last = player->transform().position();
    const float end = h.world().time().time + seconds;
    while (bot.status() == Walkthrough::Status::Running && h.world().time().time < end) {
      h.Step();
      engine::Vec3 now = player->transform().position();
      maxStep_ = std::max(maxStep_, (now - last).Length());
      last = now;
    }
    return bot;
  }

  harness::Harness h{1};
  float maxStep_ = 0.0f;
};

TEST_F(WalkthroughTest, FetchesTheKeyOpensTheDoorAndWalksThrough) {
  auto& bot = Run(R"([
    {"tap": "gm_KeyGreen", "until": {"SelectObject": "KeyGreen"}},
    {"expect": {"inactive": "gm_KeyGreen"}},
    {"tap": "Door1", "reach": 3.5},
    {"wait": 0.5},
    {"go": "Beyond", "within": 1.0}
  ])");
  ASSERT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_TRUE(h.Get<game::Door>("Door1")->Open);
  EXPECT_GT(h.Find("FPSController")->transform().position().z, 8.0f) << "through the doorway";
  // Walking only: at 4 m/s and 60 frames a second no frame moves the player
  // more than about 7 cm.
  EXPECT_LT(maxStep_, 0.12f) << "the bot never moves the player itself";
}

// A door someone already opened is not tapped shut again: a tap whose check
// holds when its step begins is not made.
TEST_F(WalkthroughTest, LeavesAnOpenDoorOpen) {
  auto& closed = Run(R"([{"expect": {"open": "Door1"}}])");
  ASSERT_EQ(closed.status(), Walkthrough::Status::Failed);
  EXPECT_NE(closed.Describe().find("\"Door1\" is closed"), std::string::npos) << closed.Describe();

  auto& bot = Run(R"([
    {"tap": "gm_KeyGreen", "until": {"SelectObject": "KeyGreen"}},
    {"tap": "Door1", "reach": 3.5, "until": {"open": "Door1"}},
    {"tap": "Door1", "reach": 3.5, "until": {"open": "Door1"}, "tries": 1},
    {"wait": 0.5},
    {"expect": {"open": "Door1"}}
  ])");
  ASSERT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_TRUE(h.Get<game::Door>("Door1")->Open);
}

// A step can be kept for a door still shut: taken up again after a catch, the
// route passes over what it already opened.
TEST_F(WalkthroughTest, StepsForAShutDoorArePassedOverOnceItIsOpen) {
  auto& shut = Run(R"([{"expect": {"closed": "Door1"}}])");
  ASSERT_EQ(shut.status(), Walkthrough::Status::Completed) << shut.Describe();

  auto& bot = Run(R"([
    {"tap": "gm_KeyGreen", "until": {"SelectObject": "KeyGreen"}},
    {"tap": "Door1", "reach": 3.5, "until": {"open": "Door1"}},
    {"wait": 0.5},
    {"go": [0.0, 0.0, -30.0], "if": {"closed": "Door1"}, "note": "nowhere anyone can walk to"},
    {"expect": {"closed": "Door1"}}
  ])");
  ASSERT_EQ(bot.status(), Walkthrough::Status::Failed);
  EXPECT_NE(bot.Describe().find("\"Door1\" is open"), std::string::npos) << bot.Describe();
  EXPECT_NE(bot.Describe().find("step 5"), std::string::npos) << "the walk was passed over: " << bot.Describe();
}

// With the way out ahead, footsteps heard behind do not turn the bot away on a
// step marked "dash"; on any other step they do.
class WalkthroughDash : public ::testing::TestWithParam<bool> {
 protected:
  harness::Harness h{1};
};

TEST_P(WalkthroughDash, FootstepsBehindTurnTheBotAwayUnlessItDashes) {
  // someone walking 4 m behind the player's left, farther from the goal than he is
  std::string rooms = kRooms;
  rooms.insert(rooms.find("[") + 1, R"(
  {"name": "Walker", "tag": "Bot", "position": [-4, 0, -9], "components": [
    {"type": "NavMeshAgent", "speed": 0}, {"type": "AudioSource", "clip": "footstepWood1", "loop": true, "volume": 1}]},)");
  ASSERT_TRUE(h.LoadJson(rooms));
  VariblesGlobal::GameMode = 1;
  auto& bot = h.world().GetSystem<Walkthrough>();
  const bool dash = GetParam();
  bot.Begin(Route(std::string(R"([{"go": [6.0, 0.0, -4.0], "within": 0.5)") + (dash ? R"(, "dash": true}])" : "}]")),
            false);
  for (int i = 0; i < 60 * 20 && bot.status() == Walkthrough::Status::Running; ++i) h.Step();
  if (dash) {
    EXPECT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
    EXPECT_EQ(bot.encounters().evasions, 0);
  } else {
    EXPECT_GT(bot.encounters().evasions, 0) << "heard 4 m off, a walking bot gets away first";
  }
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, WalkthroughDash, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "Dashing" : "Walking");
                         });

TEST_F(WalkthroughTest, ALockedDoorStopsTheWalkAndTheFailureNamesTheStep) {
  auto& bot = Run(R"([{"go": "Beyond", "within": 1.0, "timeout": 30}])", 60.0f);
  ASSERT_EQ(bot.status(), Walkthrough::Status::Failed);
  EXPECT_NE(bot.Describe().find("step 1 of 1"), std::string::npos) << bot.Describe();
  EXPECT_NE(bot.Describe().find("stuck at"), std::string::npos) << bot.Describe();
  EXPECT_LT(h.Find("FPSController")->transform().position().z, 5.0f) << "the closed door holds";
}

TEST_F(WalkthroughTest, ExpectAndUntilReadStateOnly) {
  auto& bot = Run(R"([{"expect": {"SelectObject": "", "scene": "fixture", "active": ["Door1", "gm_KeyGreen"]}},
                      {"wait": 0.2},
                      {"expect": {"SelectObject": "Axe"}}])");
  ASSERT_EQ(bot.status(), Walkthrough::Status::Failed);
  EXPECT_NE(bot.Describe().find("step 3 of 3"), std::string::npos) << bot.Describe();
  EXPECT_NE(bot.Describe().find("SelectObject is \"\", expected \"Axe\""), std::string::npos) << bot.Describe();

  auto& again = Run(R"([{"until": {"SelectObject": "Axe"}, "timeout": 1}])");
  EXPECT_EQ(again.status(), Walkthrough::Status::Failed);
  EXPECT_NE(again.Describe().find("timed out"), std::string::npos) << again.Describe();
}

// "above" and "below" read the player's height (which storey it is on): a
// step for upstairs is passed over on the ground floor.
TEST_F(WalkthroughTest, HeightChecksTellTheStorey) {
  auto& bot = Run(R"([{"expect": {"below": 1.5}},
                      {"expect": {"SelectObject": "Axe"}, "if": {"above": 1.5}},
                      {"expect": {"above": 1.5}}])");
  ASSERT_EQ(bot.status(), Walkthrough::Status::Failed);
  EXPECT_NE(bot.Describe().find("step 3 of 3"), std::string::npos) << "the upstairs step was passed over: "
                                                                   << bot.Describe();
  EXPECT_NE(bot.Describe().find("not above 1.5"), std::string::npos) << bot.Describe();
}

// A walk with a check ends as soon as the check holds, wherever the player is
// (walking into a finish that changes the scene under the bot).
TEST_F(WalkthroughTest, AWalkEndsWhenItsCheckHolds) {
  auto& bot = h.world().GetSystem<Walkthrough>();
  bot.Begin(Route(R"([{"go": [0, 0, 4], "within": 0.3, "until": {"SelectObject": "KeyGreen"}}])"), false);
  h.StepSeconds(1.0f);
  ASSERT_EQ(bot.status(), Walkthrough::Status::Running);
  VariblesGlobal::SelectObject = "KeyGreen";
  h.Step(2);
  EXPECT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_LT(h.Find("FPSController")->transform().position().z, 0.0f) << "it stopped on the way";
}

TEST_F(WalkthroughTest, TurnsTheViewByDraggingTheLookArea) {
  // Looking at the key from the start makes the body face it: a drag, not a rotation set by the bot.
  auto& bot = Run(R"([{"tap": "Crate", "reach": 20}])");
  ASSERT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  engine::Vec3 forward = h.Find("FPSController")->transform().forward();
  engine::Vec3 toCrate = h.Find("Crate")->transform().position() - h.Find("FPSController")->transform().position();
  toCrate.y = 0;
  EXPECT_GT(engine::Dot(forward, toCrate.Normalized()), 0.99f);
}

TEST_F(WalkthroughTest, TypesTheCodeWrittenOnTheNote) {
  harness::Harness keypad{2};
  std::string scene = kRooms;
  scene.insert(scene.rfind(']'), R"(,
    {"prefab": "Props/Keypad", "name": "Keypad", "position": [0, 1.5, -6.8], "rotation": [0, -90, 0]},
    {"name": "textcode", "position": [5, 0.1, 5], "components": [{"type": "TextMesh", "text": "5823"}]})");
  ASSERT_TRUE(keypad.LoadJson(scene));
  VariblesGlobal::CODEnumberGenerate = "5823";
  auto& bot = keypad.world().GetSystem<Walkthrough>();
  bot.Begin(Route(R"([{"code": "textcode", "keys": "CodeKey"}])"), false);
  for (int i = 0; i < 60 * 60 && bot.status() == Walkthrough::Status::Running; ++i) keypad.Step();
  ASSERT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "OPEN") << "typed: " << VariblesGlobal::CODEnumber;
}

TEST_F(WalkthroughTest, PressesInterfaceButtons) {
  VariblesGlobal::PositionUP = true;
  auto& bot = Run(R"([{"press": "IcoDown"}, {"expect": {"PositionUP": false}}])");
  EXPECT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
}

TEST_F(WalkthroughTest, HidesInTheWardrobeForTheTimeGivenAndComesOut) {
  harness::Harness room{3};
  std::string scene = kRooms;
  scene.insert(scene.rfind(']'), R"(,
    {"name": "Wardrobe", "position": [-4, 0, -6], "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider", "size": [1.0, 2.1, 0.6], "center": [0, 1.05, 0]}, {"type": "CameraHide"}],
     "children": [{"name": "WardrobeCam", "position": [0, 1.6, 0.34], "components": [{"type": "Camera", "depth": 5}]}]})");
  ASSERT_TRUE(room.LoadJson(scene));
  VariblesGlobal::GameMode = 1;
  auto& bot = room.world().GetSystem<Walkthrough>();
  bot.Begin(Route(R"([{"hide": "Wardrobe", "stay": 12}, {"expect": {"PlayerHide": 0}}])"), false);
  float hidden = 0;
  for (int i = 0; i < 60 * 40 && bot.status() == Walkthrough::Status::Running; ++i) {
    room.Step();
    if (VariblesGlobal::PlayerHide == 1) hidden += room.world().time().deltaTime;
  }
  ASSERT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_GE(hidden, 12.0f) << "it did not stay inside as long as the step says";
  EXPECT_EQ(room.world().Find("icoShowMe"), nullptr) << "it is still inside";
}

// She sees the player (the wardrobe refuses): in her sight the bot runs without
// trying the doors; seen from behind, unseen by it, it taps once, is refused, and
// is away at once instead of standing there or trying the same doors again.
struct SeenByHer {
  const char* name;
  const char* her;  // where she stands, the player starting at (0, 0, -8) and the wardrobe at (-4, 0, -6)
  bool heard;       // her steps sound (else she stands silent)
  int refusals;     // times the refusal may show
};

class WalkthroughSeenByHer : public ::testing::TestWithParam<SeenByHer> {
 protected:
  harness::Harness h{3};
};

TEST_P(WalkthroughSeenByHer, RunsInsteadOfWaitingAtTheWardrobe) {
  const SeenByHer& c = GetParam();
  std::string scene = kRooms;
  scene.insert(scene.rfind(']'), std::string(R"(,
    {"name": "Watcher", "tag": "Bot", "position": )") + c.her + R"(, "components": [
      {"type": "NavMeshAgent", "speed": 0}, {"type": "AudioSource", "clip": "footstepWood1", "loop": true, "volume": )" +
                                     (c.heard ? "1" : "0") + R"(}]},
    {"name": "Wardrobe", "position": [-4, 0, -6], "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider", "size": [1.0, 2.1, 0.6], "center": [0, 1.05, 0]}, {"type": "CameraHide"}],
     "children": [{"name": "WardrobeCam", "position": [0, 1.6, 0.34], "components": [{"type": "Camera", "depth": 5}]}]})");
  ASSERT_TRUE(h.LoadJson(scene));
  VariblesGlobal::GameMode = 1;
  auto& bot = h.world().GetSystem<Walkthrough>();
  bot.Begin(Route(R"([{"hide": "Wardrobe", "stay": 5}])"), false);
  engine::GameObject* player = h.Find("FPSController");
  const engine::Vec3 wardrobe{-4, 0.95f, -6};
  int refusals = 0;
  bool showing = false;
  float nearWardrobe = 0, longestNear = 0;
  for (int i = 0; i < 60 * 20 && bot.status() == Walkthrough::Status::Running; ++i) {
    VariblesGlobal::MaSee = 1;  // she keeps the player in sight
    h.Step();
    ASSERT_EQ(VariblesGlobal::PlayerHide, 0) << "the wardrobe took the player while she looked";
    const bool shows = game::HintBox::Showing(h.world());
    if (shows && !showing) ++refusals;
    showing = shows;
    nearWardrobe = engine::Distance(player->transform().position(), wardrobe) < 2.5f
                       ? nearWardrobe + h.world().time().deltaTime
                       : 0.0f;
    longestNear = std::max(longestNear, nearWardrobe);
  }
  EXPECT_LE(refusals, c.refusals) << "it tried the doors while she looked";
  EXPECT_LT(longestNear, 3.0f) << "it stood at the wardrobe in her sight";
  EXPECT_GT(engine::Distance(player->transform().position(), wardrobe), 3.0f) << "it did not get away";
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, WalkthroughSeenByHer,
                         ::testing::Values(SeenByHer{"InItsViewItDoesNotTry", "[-6, 0, -3]", false, 0},
                                           SeenByHer{"HeardBehindItTriesOnce", "[4, 0, -10]", true, 1}),
                         [](const ::testing::TestParamInfo<SeenByHer>& p) { return std::string(p.param.name); });

// Where one catch ends the run, a "hide" step with "gone" keeps the bot in the
// wardrobe while she walks or stands silent in the house, and lets it out only
// once her steps have walked out from under the roof and out of earshot.
TEST_F(WalkthroughTest, StaysHiddenUntilHerStepsGoOutOfTheHouse) {
  harness::Harness house{3};
  std::string scene = kRooms;
  scene.insert(scene.rfind(']'), R"(,
    {"name": "Roof", "position": [0, 3.2, -5], "scale": [20, 0.2, 14], "components": [{"type": "BoxCollider"}]},
    {"name": "Walker", "tag": "Bot", "position": [-7, 0, -6], "components": [
      {"type": "AudioSource", "clip": "footstepWood1", "loop": true, "volume": 1}]},
    {"name": "Wardrobe", "position": [-4, 0, -6], "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider", "size": [1.0, 2.1, 0.6], "center": [0, 1.05, 0]}, {"type": "CameraHide"}],
     "children": [{"name": "WardrobeCam", "position": [0, 1.6, 0.34], "components": [{"type": "Camera", "depth": 5}]}]})");
  ASSERT_TRUE(house.LoadJson(scene));
  VariblesGlobal::GameMode = 2;
  auto& bot = house.world().GetSystem<Walkthrough>();
  bot.Begin(Route(R"([{"hide": "Wardrobe", "stay": 1, "gone": 3}, {"expect": {"PlayerHide": 0}}])"), false);
  engine::GameObject* walker = house.Find("Walker");
  engine::AudioSource* steps = walker->GetComponent<engine::AudioSource>();
  const float dt = 1.0f / 60.0f;
  auto walk = [&](float seconds, engine::Vec3 velocity, bool sounding) {
    steps->volume = sounding ? 1.0f : 0.0f;
    for (float t = 0; t < seconds && bot.status() == Walkthrough::Status::Running; t += dt) {
      walker->transform().SetPosition(walker->transform().position() + velocity * dt);
      house.Step();
    }
  };
  walk(10.0f, {0, 0, 0.1f}, true);  // about the house behind the wardrobe, heard
  ASSERT_EQ(VariblesGlobal::PlayerHide, 1) << "it did not get into the wardrobe: " << bot.Describe();
  walk(40.0f, {}, false);  // standing silent in the house (searching, looking round)
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1) << "it came out while she stood silent in the house";
  walk(2.0f, {-3.5f, 0, 0}, true);  // walking out from under the roof
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1) << "it came out while her steps were still heard";
  walk(6.0f, {-3.5f, 0, 0}, true);  // on out of earshot
  walk(3.0f, {}, false);
  EXPECT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
}

// Out of doors where one catch ends the run, a step with a "shelter" sends the
// bot there while she is out of doors too, even standing silent, and lets it
// go back to work once her steps sound under a roof.
TEST_F(WalkthroughTest, WaitsInTheShelterWhileSheIsOutOfDoors) {
  harness::Harness yard{4};
  std::string scene = kRooms;
  scene.insert(scene.rfind(']'), R"(,
    {"name": "BarnRoof", "position": [20, 3, -9], "scale": [28, 0.2, 10], "components": [{"type": "BoxCollider"}]},
    {"name": "Walker", "tag": "Bot", "position": [9, 0, -2], "components": [
      {"type": "AudioSource", "clip": "footstepWood1", "loop": true, "volume": 1}]})");
  ASSERT_TRUE(yard.LoadJson(scene));
  VariblesGlobal::GameMode = 2;
  auto& bot = yard.world().GetSystem<Walkthrough>();
  bot.Begin(Route(R"([{"go": [6.0, 0.0, -4.0], "within": 0.5, "shelter": [[-4.0, 0.0, -10.0], [20.0, 0.0, 20.0]]}])"),
            false);
  engine::GameObject* walker = yard.Find("Walker");
  engine::GameObject* player = yard.Find("FPSController");
  engine::AudioSource* steps = walker->GetComponent<engine::AudioSource>();
  auto walk = [&](float seconds, engine::Vec3 velocity, bool sounding) {
    steps->volume = sounding ? 1.0f : 0.0f;
    for (float t = 0; t < seconds && bot.status() == Walkthrough::Status::Running; t += 1.0f / 60.0f) {
      walker->transform().SetPosition(walker->transform().position() + velocity / 60.0f);
      yard.Step();
    }
  };
  walk(1.0f, {0, 0, 0.1f}, true);  // heard out of doors
  walk(8.0f, {}, false);           // standing silent out there
  ASSERT_EQ(bot.status(), Walkthrough::Status::Running) << bot.Describe();
  const engine::Vec3 at = player->transform().position();
  EXPECT_LT(engine::Distance(engine::Vec3{at.x, 0, at.z}, engine::Vec3{-4, 0, -10}), 1.0f)
      << "not at the nearer shelter while she is out of doors: " << at.x << ", " << at.z;
  walk(2.5f, {0, 0, -2.8f}, true);  // into the barn, under its roof
  walk(20.0f, {3.5f, 0, 0}, true);  // and on through it, away
  EXPECT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
}

TEST_F(WalkthroughTest, StepsOfAnotherModeAreNotThere) {
  // In Classic the hard-mode steps are passed over in no time: the route ends
  // in the same frame as one without them; in Hard the step is played.
  VariblesGlobal::GameMode = 1;
  auto& bot = Run(R"([{"wait": 0.5}, {"wait": 5, "mode": "hard"}, {"expect": {"GameMode": 1}, "mode": "classic"},
                      {"wait": 3, "mode": "hard"}])");
  EXPECT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_LT(h.world().time().time, 1.0f);
  VariblesGlobal::GameMode = 2;
  const float start = h.world().time().time;
  auto& hard = Run(R"([{"wait": 0.5}, {"wait": 2, "mode": "hard"}, {"expect": {"GameMode": 1}, "mode": "classic"}])");
  EXPECT_EQ(hard.status(), Walkthrough::Status::Completed) << hard.Describe();
  EXPECT_GT(h.world().time().time - start, 2.4f);
}

struct BadRoute {
  const char* json;
  const char* message;
};

class WalkthroughRouteErrors : public ::testing::TestWithParam<BadRoute> {};

TEST_P(WalkthroughRouteErrors, NameTheStepAndTheFault) {
  engine::JsonValue value;
  std::string error;
  ASSERT_TRUE(engine::ParseJson(GetParam().json, "r.json", value, error)) << error;
  WalkthroughRoute route;
  EXPECT_FALSE(game::ParseWalkthroughRoute(value, "r.json", route, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Walkthrough, WalkthroughRouteErrors,
    ::testing::Values(BadRoute{R"({"stepz": []})", "expected an array of steps"},
                      BadRoute{R"([{"go": "A"}, {"jump": 1}])", "step 2: a step needs exactly one of"},
                      BadRoute{R"([{"go": "A", "tap": "B"}])", "exactly one"},
                      BadRoute{R"([{"go": [1, 2]}])", "an object name or a point"},
                      BadRoute{R"([{"tap": "A", "reech": 3}])", "unknown member \"reech\""},
                      BadRoute{R"([{"wait": -1}])", "\"wait\" must be a number 0 or more"},
                      BadRoute{R"([{"wait": 0, "gone": -3}])", "\"gone\""},
                      BadRoute{R"([{"go": [1, 0, 1], "shelter": [1, 2]}])", "\"shelter\" needs a point"},
                      BadRoute{R"([{"go": [1, 0, 1], "refuge": 1}])", "\"refuge\" must be true or false"},
                      BadRoute{R"([{"until": {"Selectobject": "Axe"}}])", "neither a field"},
                      BadRoute{R"([{"expect": {"active": 3}}])", "an object name or a list"},
                      BadRoute{R"([{"tap": "A", "tries": 0}])", "\"tries\""},
                      BadRoute{R"({"steps": [], "timeLimit": 0})", "\"timeLimit\""},
                      BadRoute{R"([{"go": "A", "quiet": 0}])", "\"quiet\" must be a number above 0"},
                      BadRoute{R"([{"wait": 1, "if": {"above": "upstairs"}}])", "\"above\" needs a height in metres"},
                      BadRoute{R"([{"stun": 3}])", "\"stun\" needs the opponent's object name"},
                      BadRoute{R"([{"until": {"stunned": 1}}])", "\"stunned\" needs an opponent's name"},
                      BadRoute{R"([{"wait": 1, "mode": "nightmare"}])", "\"mode\" must be \"ghost\", \"classic\""},
                      BadRoute{R"([{"hide": ""}])", "\"hide\" needs the wardrobe's object name"},
                      BadRoute{R"([{"hide": "Wardrobe", "stay": -2}])", "\"stay\" must be a number 0 or more"},
                      BadRoute{R"([{"go": "A", "dash": 1}])", "\"dash\" must be true or false"},
                      BadRoute{R"([{"wait": 1, "if": {"reachable": 2}}])", "\"reachable\" needs an object name"},
                      BadRoute{R"({"steps": [], "lookouts": [[1, 2]]})", "\"lookouts\" must be a list of points"},
                      BadRoute{R"({"steps": [], "keepOff": [{"at": [1, 2, 3]}]})", "\"keepOff\" must be a list of boxes"}),
    [](const ::testing::TestParamInfo<BadRoute>& p) {
      // The expected message, letters and digits only: "step_2_a_step_needs_exactly_one_of".
      std::string name;
      for (char c : std::string(p.param.message)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (c == ' ' && !name.empty() && name.back() != '_') name += '_';
      }
      return name;
    });

TEST(WalkthroughFile, ReadsLookoutsAndBoxesToKeepOff) {
  const WalkthroughRoute route = Route(
      R"({"steps": [], "lookouts": [[-84, 0, -101]], "keepOff": [{"at": [-75.5, 1.5, -79], "size": [6, 3, 4]}]})");
  ASSERT_EQ(route.lookouts.size(), 1u);
  EXPECT_FLOAT_EQ(route.lookouts[0].z, -101.0f);
  ASSERT_EQ(route.keepOff.size(), 1u);
  EXPECT_TRUE(route.keepOff[0].Contains({-72.6f, 0.98f, -77.1f}));   // inside, by a corner
  EXPECT_FALSE(route.keepOff[0].Contains({-72.4f, 0.98f, -79.0f}));  // just beside it
  EXPECT_FALSE(route.keepOff[0].Contains({-75.5f, 3.1f, -79.0f}));   // above it
}

TEST(WalkthroughFile, MissingAndMalformedFilesSayWhere) {
  WalkthroughRoute route;
  std::string error;
  EXPECT_FALSE(game::LoadWalkthroughRoute("no/such/route.json", route, error));
  EXPECT_NE(error.find("no/such/route.json: cannot be read"), std::string::npos) << error;
  engine::JsonValue value;
  EXPECT_FALSE(engine::ParseJson("[\n  {\"go\": }\n]", "bad.json", value, error));
  EXPECT_NE(error.find("bad.json: line 2"), std::string::npos) << error;
}

}  // namespace
