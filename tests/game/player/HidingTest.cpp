/*
 * Taps a wardrobe in the play scene and checks when the player may hide in it. A successful tap
 * sets PlayerHide, makes the wardrobe's camera the active one and brings up the icoShowMe button,
 * whose click undoes all of this. The cases cover the distance limit, refusal while MaSee or PaSee
 * is set, and how often hiding redirects HumanMa::PositionGo to the player.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/player/CameraHide.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/player/PlayerFixture.h"

#include "game/opponents/HumanMa.h"

namespace {

using game::VariblesGlobal;

// The leading comma is needed because PlayScene splices this text in after the objects it already
// lists. The wardrobe starts 30 m off, and WardrobeAt brings it to the distance a test needs.
constexpr const char* kWardrobe = R"(,
    {"name": "Wardrobe", "position": [0, 1, 30],
     "components": [{"type": "BoxCollider", "size": [1.2, 2.2, 0.6]}, {"type": "CameraHide"}],
     "children": [{"name": "WardrobeCam", "components": [{"type": "Camera", "depth": 5}]}]})";

class HidingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadJson(playertest::PlayScene(kWardrobe)));
    h.Step(10);
  }
  // Puts the wardrobe `metres` straight ahead of the player (centre to centre).
  void WardrobeAt(float metres) {
    const engine::Vec3 player = h.Find("FPSController")->transform().position();
    h.Find("Wardrobe")->transform().SetPosition(player + engine::Vec3{0, 0, metres});
    h.Step();
  }
  engine::Camera* WardrobeCam() { return h.Get<engine::Camera>("WardrobeCam"); }
  harness::Harness h;
};

// The limit is inclusive: 4.0 m hides, 4.1 m does not. The refused tap comes first, so PlayerHide
// is still 0 when the second one is judged.
TEST_F(HidingTest, TapFromFourMetresHidesAndFromFourPointOneDoesNot) {
  WardrobeAt(4.1f);
  h.Tap("Wardrobe");
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_EQ(h.Find("icoShowMe"), nullptr);
  EXPECT_FALSE(WardrobeCam()->enabled());

  WardrobeAt(4.0f);
  h.Tap("Wardrobe");
  EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
  EXPECT_NE(h.Find("icoShowMe"), nullptr);
  EXPECT_EQ(engine::Camera::Active(h.world()), WardrobeCam());
  EXPECT_EQ(playertest::CountNamed(h.world(), "SoundCabinet"), 1);
}

TEST_F(HidingTest, ShowMeButtonLeavesTheWardrobe) {
  WardrobeAt(2.0f);
  h.Tap("Wardrobe");
  ASSERT_EQ(VariblesGlobal::PlayerHide, 1);
  h.Click("icoShowMe");
  EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
  EXPECT_FALSE(WardrobeCam()->enabled());
  EXPECT_EQ(h.Find("icoShowMe"), nullptr);
  EXPECT_NE(engine::Camera::Active(h.world()), WardrobeCam());
}

TEST_F(HidingTest, RefusedWhileTheOldsSeeThePlayerButNotForTheDog) {
  WardrobeAt(2.0f);
  struct Case {
    int ma, pa, dog;
    bool hides;
  } cases[] = {{1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "MaSee " << c.ma << " PaSee " << c.pa << " DogSee " << c.dog);
    // The cases share one scene, so the hidden state and the message box of the previous case must
    // go before the next tap.
    VariblesGlobal::PlayerHide = 0;
    VariblesGlobal::MaSee = c.ma;
    VariblesGlobal::PaSee = c.pa;
    VariblesGlobal::DogSee = c.dog;
    if (engine::GameObject* box = h.Find("infobox")) h.world().DestroyImmediate(box);
    h.Tap("Wardrobe");
    EXPECT_EQ(VariblesGlobal::PlayerHide, c.hides ? 1 : 0);
    if (!c.hides) {
      EXPECT_NE(h.Find("infobox"), nullptr);
      EXPECT_EQ(VariblesGlobal::infoboxText, "You can not hide when you are within the olds' eyesight.");
    }
  }
}

// HideMe is called directly 600 times. At one in three about 200 calls are expected, and the band
// of 141 to 259 lies some five standard deviations either side, so a chance failure is very
// unlikely. With CallGrandMA off there must be none.
TEST_F(HidingTest, AboutOneHidingInThreeCallsRidora) {
  auto* wardrobe = h.Get<game::CameraHide>("Wardrobe");
  const engine::Vec3 player = h.Find("FPSController")->transform().position();
  const engine::Vec3 away{-99, -99, -99};
  for (bool call : {true, false}) {
    wardrobe->CallGrandMA = call;
    int called = 0;
    constexpr int kTries = 600;
    for (int i = 0; i < kTries; ++i) {
      // A position the player is never at marks "not called". No frame runs inside the loop, so
      // the player stays put and the exact comparison below holds.
      game::HumanMa::PositionGo = away;
      wardrobe->HideMe();
      if (game::HumanMa::PositionGo == player) ++called;
      if (engine::GameObject* button = h.Find("icoShowMe")) h.world().DestroyImmediate(button);
    }
    if (call) {
      EXPECT_GT(called, kTries / 3 - 60);
      EXPECT_LT(called, kTries / 3 + 60);
    } else {
      EXPECT_EQ(called, 0);
    }
  }
}

}  // namespace
