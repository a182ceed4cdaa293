// The chapter-2 scene "game2" itself: the dog eats the meat the player drops
// near it and sees nothing meanwhile; its catch restarts the chapter while the
// dark-key door is locked and puts the player back once it is open; a fall
// through the bridge's gap puts the player back at the spawn point; an
// opponent walking into the bridge's finish does nothing; the dog's bark is
// heard in chapter 2 only; the canoe wants its paddle; the view from the
// spawn point is a real picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Text.h"
#include "game/opponents/DogGrandpa.h"
#include "game/opponents/HumanMa.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/Door.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;
using game::DogGrandpa;
using game::VariblesGlobal;

constexpr float kOpening = 17.2f;  // the flight over the farmstead, with the opponents held

// "game2" loaded in Ghost mode and played past its opening; `mode` is set
// afterwards, so nobody has looked for the player yet.
struct Farm {
  harness::Harness h{5};

  explicit Farm(int mode = 0) {
    VariblesGlobal::GameMode = 0;
    if (!h.LoadScene("game2")) return;
    h.SetFrameTime(1.0f / 30.0f);
    h.StepSeconds(kOpening);
    VariblesGlobal::GameMode = mode;
  }
  engine::GameObject* player() { return h.Find("FPSController"); }
  DogGrandpa* dog() { return h.Get<DogGrandpa>("DogGrandPa"); }
  Vec3 spawn() { return h.world().FindIncludingInactive("SpawnPoint")->transform().position(); }
  void PutPlayer(Vec3 at, float yaw) {
    player()->transform().SetPosition(at);
    player()->transform().SetEulerAngles({0, yaw, 0});
  }
  // Ridora keeps out of the dog's scenes.
  void SendRidoraAway() { h.Find("GrandMA")->SetActive(false); }
};

// The level start runs before the opening flight takes hold: the opponents stand
// still for the flight, under the panel over the controls, and set off in its last second.
TEST(Game2Level, TheOpeningFlightHoldsTheOpponentsAndThenTheChapterTitleShows) {
  VariblesGlobal::GameMode = 0;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game2"));
  h.SetFrameTime(1.0f / 30.0f);
  h.Step(2);
  const Vec3 ridora = h.Find("GrandMA")->transform().position();
  const Vec3 dog = h.Find("DogGrandPa")->transform().position();
  h.StepSeconds(15.0f);
  EXPECT_TRUE(VariblesGlobal::PauseGame);
  EXPECT_NE(h.Find("PanelBlock"), nullptr);
  EXPECT_LT(engine::Distance(h.Find("GrandMA")->transform().position(), ridora), 0.05f);
  EXPECT_LT(engine::Distance(h.Find("DogGrandPa")->transform().position(), dog), 0.05f);
  h.StepSeconds(2.5f);
  EXPECT_FALSE(VariblesGlobal::PauseGame);
  EXPECT_EQ(h.Find("PanelBlock"), nullptr);
  EXPECT_EQ(h.Find("PromoGame2"), nullptr);
  ASSERT_NE(h.Find("Chapter2"), nullptr) << "the chapter title";
  EXPECT_EQ(h.Get<engine::Text>("Chapter2")->text, "CHAPTER 2");
  h.StepSeconds(3.0f);
  EXPECT_GT(engine::Distance(h.Find("GrandMA")->transform().position(), ridora), 1.0f) << "Ridora walks her round";
}

TEST(Game2Level, TheDogEatsMeatDroppedNearItAndSeesNothingForAMinute) {
  Farm f(1);
  ASSERT_NE(f.dog(), nullptr);
  f.SendRidoraAway();
  // Dog and player in the open south-west of the yard, far from Grandpa; the
  // player faces the dog 6 m away, unseen until the meat is down.
  VariblesGlobal::PlayerHide = 1;
  f.dog()->TeleporteT({-20, 0, -25});
  f.PutPlayer({-20, 1, -31}, 0);
  VariblesGlobal::SelectObject = "meat";  // as the pick-up does
  f.h.Step(3);
  VariblesGlobal::SelectObject.clear();   // the drop button
  VariblesGlobal::ActionDropDown = 1;
  f.h.Step(3);
  engine::GameObject* meat = f.h.Find("gm_meat");
  ASSERT_NE(meat, nullptr) << "the meat lies in front of the player";
  ASSERT_LE(engine::Distance(meat->transform().position(), f.dog()->transform().position()), 7.0f);
  EXPECT_EQ(f.dog()->State, DogGrandpa::kEating);
  VariblesGlobal::PlayerHide = 0;

  bool seen = false;
  for (float t = 0; t < 58.0f; t += f.h.frameTime()) {
    f.h.Step();
    seen = seen || VariblesGlobal::DogSee == 1 || f.dog()->State == 3;
  }
  EXPECT_FALSE(seen) << "a player 6 m away is not seen while it eats";
  EXPECT_EQ(f.dog()->AnimT2, "isEat");
  EXPECT_EQ(VariblesGlobal::Death, 0);
  f.h.StepSeconds(3.0f);
  EXPECT_LE(engine::Distance(meat->transform().position(), VariblesGlobal::game2_meatCoor), 0.01f)
      << "the meat is back in the smokehouse";
  EXPECT_EQ(VariblesGlobal::DogSee, 1) << "and the dog sees the player again";
}

TEST(Game2Level, TheDogsCatchRestartsTheChapterUntilTheDarkDoorIsOpenThenPutsThePlayerBack) {
  Farm f(1);
  ASSERT_NE(f.dog(), nullptr);
  f.SendRidoraAway();
  f.PutPlayer({-20, 1, -31}, 0);
  f.dog()->TeleporteT({-20, 0, -29.5f});
  const int loads = f.h.world().sceneLoadCount();
  f.h.StepSeconds(6.0f);
  EXPECT_EQ(f.h.world().sceneLoadCount(), loads + 1) << "chapter 2 starts again";
  EXPECT_EQ(f.h.world().activeSceneName(), "game2");
  ASSERT_NE(f.dog(), nullptr);
  EXPECT_GT(engine::Distance(f.dog()->transform().position(), f.player()->transform().position()), 40.0f)
      << "a new level: the dog by Grandpa, the player at the spawn point";

  VariblesGlobal::GameMode = 0;
  f.h.StepSeconds(kOpening);
  VariblesGlobal::GameMode = 1;
  f.SendRidoraAway();
  f.h.Get<game::Door>("doorKeyDark")->Lock = false;
  f.PutPlayer({-20, 1, -31}, 0);
  f.dog()->TeleporteT({-20, 0, -29.5f});
  const int again = f.h.world().sceneLoadCount();
  f.h.StepSeconds(6.0f);
  EXPECT_EQ(f.h.world().sceneLoadCount(), again) << "with the door open the level goes on";
  EXPECT_EQ(VariblesGlobal::Death, 1);
  EXPECT_LE(engine::Distance(f.player()->transform().position(), f.spawn()), 1.5f) << "back at the spawn point";
}

TEST(Game2Level, AFallThroughTheBridgesGapPutsThePlayerBackAndTheBoardHolds) {
  Farm f;
  f.PutPlayer({38.0f, 1.0f, -20.0f}, 90);  // over the missing planks
  f.h.StepSeconds(3.0f);
  EXPECT_LE(engine::Distance(f.player()->transform().position(), f.spawn()), 1.5f);

  f.h.world().FindIncludingInactive("set_wood")->SetActive(true);  // the board laid over the gap
  f.PutPlayer({38.0f, 1.0f, -20.0f}, 90);
  f.h.StepSeconds(3.0f);
  EXPECT_GT(f.player()->transform().position().y, -0.5f) << "standing on the board";
  EXPECT_LE(engine::Distance(f.player()->transform().position(), {38.0f, 1.0f, -20.0f}), 1.0f);
}

TEST(Game2Level, AnOpponentInTheBridgesFinishDoesNothing) {
  Farm f;
  auto* ridora = f.h.Get<game::HumanMa>("GrandMA");
  ASSERT_NE(ridora, nullptr);
  ridora->TeleporteT({53.0f, 0.0f, -20.0f});
  f.h.StepSeconds(1.0f);
  EXPECT_EQ(f.h.world().activeSceneName(), "game2");
  EXPECT_EQ(VariblesGlobal::Achievement2, 0);
  EXPECT_EQ(VariblesGlobal::Level, 0);
  // the player walking in is the escape
  f.PutPlayer({53.0f, 1.0f, -20.0f}, 90);
  f.h.Step(3);
  EXPECT_EQ(f.h.world().activeSceneName(), "final2");
  EXPECT_EQ(VariblesGlobal::Achievement2, 1);
  EXPECT_EQ(VariblesGlobal::game2_Final, 1);
}

// Whether a bark was heard in `seconds` of the scene.
bool Barked(harness::Harness& h, float seconds) {
  for (float t = 0; t < seconds; t += h.frameTime()) {
    h.Step();
    if (h.world().FindIncludingInactive("soundDogVoice")) return true;
  }
  return false;
}

TEST(Game2Level, TheDogBarksInChapterTwoAndNeverInChapterOne) {
  VariblesGlobal::GameMode = 0;
  harness::Harness chapter2;
  ASSERT_TRUE(chapter2.LoadScene("game2"));
  chapter2.SetFrameTime(1.0f / 30.0f);
  EXPECT_FALSE(Barked(chapter2, 14.5f)) << "not before 15 s";
  EXPECT_TRUE(Barked(chapter2, 1.0f));

  harness::Harness chapter1;
  ASSERT_TRUE(chapter1.LoadScene("game"));
  chapter1.SetFrameTime(1.0f / 30.0f);
  EXPECT_FALSE(Barked(chapter1, 45.0f));
}

TEST(Game2Level, TheCanoeWantsItsPaddle) {
  Farm f;
  engine::GameObject* canoe = f.h.Find("canoe");
  ASSERT_NE(canoe, nullptr);
  const Vec3 c = canoe->transform().position();
  f.PutPlayer({c.x - 2.5f, c.y + 1.0f, c.z}, 90);
  f.h.Step(5);
  VariblesGlobal::SelectObject = "KeyRed";
  f.h.Tap("canoe");
  f.h.Step(2);
  EXPECT_EQ(f.h.world().activeSceneName(), "game2");
  ASSERT_NE(f.h.Find("infobox"), nullptr);
  EXPECT_EQ(VariblesGlobal::infoboxText, game::VariblesGlobalText::Text46);
}

// What the canoe and the bridge need must never be lost: let go over the river
// (or the bridge's gap) it comes back to where it was picked up.
struct LostItem {
  const char* name;
  const char* handName;
  const char* copy;
  const char* freedBy;  // tapped first with the saw (the board is nailed on), or null
  Vec3 letGoAt;         // where the player stands, facing east over the water
};

class Game2LostItems : public ::testing::TestWithParam<LostItem> {};

TEST_P(Game2LostItems, ComesBackWhereItWasPickedUpWhenLetGoOverTheRiver) {
  const LostItem& c = GetParam();
  Farm f;
  f.SendRidoraAway();
  if (c.freedBy) {
    const Vec3 plank = f.h.Find(c.freedBy)->transform().position();
    f.PutPlayer({plank.x - 2.0f, 1.0f, plank.z}, 90);
    f.h.Step(3);
    VariblesGlobal::SelectObject = "Saw";
    f.h.Step(2);
    f.h.Tap(c.freedBy);
    f.h.Step(2);
  }
  engine::GameObject* copy = f.h.Find(c.copy);
  ASSERT_NE(copy, nullptr) << c.copy << " lies nowhere";
  const Vec3 pickedUpAt = copy->transform().position();
  f.PutPlayer({pickedUpAt.x - 1.5f, pickedUpAt.y + 1.0f, pickedUpAt.z}, 90);
  f.h.Step(3);
  f.h.Tap(c.copy);
  f.h.Step(2);
  ASSERT_EQ(VariblesGlobal::SelectObject, c.handName);
  f.PutPlayer(c.letGoAt, 90);
  f.h.Step(2);
  VariblesGlobal::SelectObject.clear();  // the drop button
  VariblesGlobal::ActionDropDown = 1;
  f.h.Step(2);
  copy = f.h.Find(c.copy);
  ASSERT_NE(copy, nullptr) << "the item is back in the world";
  EXPECT_LT(engine::Distance(copy->transform().position(), pickedUpAt), 0.05f)
      << "lies at " << copy->transform().position().x << ", " << copy->transform().position().y << ", "
      << copy->transform().position().z;
  // and it can be taken again from there
  f.PutPlayer({pickedUpAt.x - 1.5f, pickedUpAt.y + 1.0f, pickedUpAt.z}, 90);
  f.h.Step(3);
  f.h.Tap(c.copy);
  f.h.Step(2);
  EXPECT_EQ(VariblesGlobal::SelectObject, c.handName);
}

INSTANTIATE_TEST_SUITE_P(
    ForTheEscapes, Game2LostItems,
    ::testing::Values(LostItem{"PaddleAtTheRiverBank", "canoePaddle", "gm_canoe_paddle", nullptr, {34.6f, -4.5f, 24.0f}},
                      LostItem{"BoardOverTheBridgesGap", "Wood", "gm_wood", "Plank", {36.6f, 1.0f, -20.0f}}),
    [](const ::testing::TestParamInfo<LostItem>& p) { return std::string(p.param.name); });

TEST(Game2Level, ViewFromTheSpawnPointIsNeitherBlackNorOneColour) {
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(320, 180, error);
  if (!renderer) FAIL() << "no GL context: " << error;
  Farm f;
  engine::Picture picture = renderer->Render(f.h.world());
  ASSERT_FALSE(picture.empty());
  float minLum = 10.0f, maxLum = 0.0f;
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4) {
      engine::Color c = picture.At(x, y);
      const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      minLum = std::min(minLum, lum);
      maxLum = std::max(maxLum, lum);
    }
  }
  EXPECT_GT(maxLum, 0.08f) << "the view is black";
  EXPECT_GT(maxLum - minLum, 0.05f) << "the view is one colour";
}

}  // namespace
