// Ad requests in a level: the level script turns every raised request into
// one forced interstitial, at most one a frame; in a real level with the
// desktop house network the first frame shows one, a catch asks for another,
// and play goes on after each close.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/ads/AdsAdmob.h"
#include "game/ads/AdsAudience.h"
#include "game/opponents/HumanMa.h"
#include "game/state/VariblesGlobal.h"
#include "platform/ads/HouseAdSdk.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsWorld;
using game::VariblesGlobal;
using platform::AdFormat;

const char* kLevelOnly = R"({"objects": [{"name": "Level", "components": [{"type": "GameLoad"}]}]})";

int Shows(AdsWorld& w) {
  int n = 0;
  for (const char* net : {"admob", "audience", "applovin"})
    if (adstest::FakeUnit* u = w.unit(net, AdFormat::Interstitial)) n += u->shows;
  return n;
}

TEST(LevelAdStepTest, TwoRequestsInOneFrameGiveOneInterstitial) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.LoadInterstitials(true, true, true);
  ASSERT_TRUE(w.h.LoadJson(kLevelOnly, "game"));
  w.h.Step();
  EXPECT_EQ(Shows(w), 1) << "the level start's own request, in its first frame";
  EXPECT_FALSE(VariblesGlobal::ShowADinter);
  w.unit("admob", AdFormat::Interstitial)->Closed();
  // Two opponents raise a request in the same frame.
  VariblesGlobal::ShowADinter = true;
  VariblesGlobal::ShowADinter = true;
  w.h.Step();
  EXPECT_EQ(Shows(w), 2);
  w.h.Step(5);
  EXPECT_EQ(Shows(w), 2) << "nothing more without a new request";
  EXPECT_EQ(w.unit("audience", AdFormat::Interstitial)->shows, 1) << "forced: tried although just paced";
}

TEST(LevelAdStepTest, WithoutAnAdManagerTheRequestIsDropped) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadJson(kLevelOnly, "game"));
  h.Step();
  EXPECT_FALSE(VariblesGlobal::ShowADinter);
}

// ---- a real level on the house network -------------------------------------------------

// The catch scenario's room with the level script; the ad manager comes from
// the first scene.
const char* kLevel = R"({"objects": [
  {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
  {"prefab": "UI/HUD", "name": "Canvas"},
  {"name": "Floor", "position": [0, -0.05, 0], "components": [{"type": "BoxCollider", "size": [40, 0.1, 40]}]},
  {"name": "SpawnPoint", "position": [12, 1, 12]},
  {"prefab": "Opponents/Ridora", "name": "GrandMA", "position": [0, 0, -8]},
  {"prefab": "Player/FPSController", "name": "FPSController", "position": [0, 0.95, 0]},
  {"name": "Level", "components": [{"type": "GameLoad"}]}
]})";

class RealLevel : public ::testing::Test {
 protected:
  void StartInFirstScene() {
    ASSERT_TRUE(h.LoadJson(R"({"objects": [{"name": "AdsManager", "components": [{"type": "AdsManager"}]}]})",
                           "welcome"));
    // The configuration arrives, the routine loads 5 s later.
    ASSERT_TRUE(adstest::StepUntil(h, [] {
      auto* m = game::AdsManager::getInstance();
      return m && m->admob && m->admob->isAdmobInitialize;
    }));
    h.StepSeconds(5.5f);
    auto* m = game::AdsManager::getInstance();
    ASSERT_TRUE(m->admob->isLoadedInter) << "the packaged configuration's AdMob interstitial loads";
    ASSERT_TRUE(m->audie->isLoadedInter);
  }
  // Frames worth `seconds` (game time stands still under an interstitial).
  void RealSeconds(float seconds) { h.Step(static_cast<int>(seconds / h.frameTime()) + 1); }
  engine::GameObject* Interstitial() { return h.Find(platform::HouseAdSdk::kInterstitialName); }
  // Waits out the count-down, closes the interstitial with its button.
  void CloseInterstitial() {
    ASSERT_NE(Interstitial(), nullptr);
    EXPECT_EQ(h.Find(platform::HouseAdSdk::kCloseButtonName), nullptr) << "no close button during the count-down";
    RealSeconds(platform::HouseAdSdk::kCloseDelaySeconds + 0.1f);
    ASSERT_NE(h.Find(platform::HouseAdSdk::kCloseButtonName), nullptr);
    auto& input = h.world().GetSystem<engine::InputSystem>();
    input.SetPointerLocked(true);  // the game locks it to look round
    h.Step();
    EXPECT_FALSE(input.pointerLocked()) << "free, so a click reaches the close button";
    h.Click(platform::HouseAdSdk::kCloseButtonName);
    h.Step();
    EXPECT_EQ(Interstitial(), nullptr);
    EXPECT_TRUE(input.pointerLocked()) << "given back to the game's look";
    EXPECT_EQ(h.world().time().timeScale, 1.0f) << "play goes on";
  }

  harness::Harness h{3};
};

TEST_F(RealLevel, FirstFrameShowsAnInterstitialACatchAsksForAnotherAndPlayGoesOn) {
  StartInFirstScene();
  VariblesGlobal::GameMode = 1;
  game::HumanMa::PositionGo = {0, 0, 8};
  ASSERT_TRUE(h.LoadJson(kLevel, "game"));
  h.Step();
  ASSERT_NE(Interstitial(), nullptr) << "the level's first frame shows an interstitial";
  EXPECT_EQ(h.world().time().timeScale, 0.0f) << "the level is paused under it";
  auto* picture = Interstitial()->GetComponentInChildren<engine::RawImage>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->picture->width, 1280) << "the game's own chapter-2 picture";
  const engine::Vec3 ridora = h.Find("GrandMA")->transform().position();
  RealSeconds(1.0f);
  EXPECT_EQ(h.Find("GrandMA")->transform().position(), ridora) << "nothing moves while the ad is open";
  CloseInterstitial();

  // Ridora catches the player; 3 s into the knock-down the catch asks for an ad.
  bool shown = false;
  for (int frame = 0; frame < 60 * 30 && !shown; ++frame) {
    h.Step();
    shown = Interstitial() != nullptr;
  }
  ASSERT_TRUE(shown) << "the catch's request became an interstitial";
  EXPECT_EQ(VariblesGlobal::Death, 0) << "shown during the knock-down";
  EXPECT_FALSE(game::AdsManager::getInstance()->audie->isLoadedInter) << "Audience Network served the second";
  // This time with the keyboard; Escape does not reach the game meanwhile.
  auto& input = h.world().GetSystem<engine::InputSystem>();
  input.SetKey(engine::Key::Escape, true);
  h.Step();
  input.SetKey(engine::Key::Escape, false);
  RealSeconds(platform::HouseAdSdk::kCloseDelaySeconds + 0.1f);
  input.SetKey(engine::Key::Enter, true);
  h.Step();
  input.SetKey(engine::Key::Enter, false);
  h.Step();
  EXPECT_EQ(Interstitial(), nullptr) << "Enter closes it once the count-down is over";
  EXPECT_EQ(h.world().time().timeScale, 1.0f);
  EXPECT_FALSE(VariblesGlobal::PauseGame) << "the pause menu did not open under the ad";
  h.StepSeconds(2.0f);
  EXPECT_EQ(VariblesGlobal::Death, 1) << "the catch ends as usual after the close";
  EXPECT_EQ(h.world().activeSceneName(), "game");
}

TEST_F(RealLevel, EscapeClosesTheInterstitialOnceItCanAndDoesNotOpenThePauseMenu) {
  StartInFirstScene();
  VariblesGlobal::GameMode = 1;
  ASSERT_TRUE(h.LoadJson(kLevel, "game"));
  h.Step();
  ASSERT_NE(Interstitial(), nullptr);
  auto& input = h.world().GetSystem<engine::InputSystem>();
  input.SetPointerLocked(true);  // the game locks it to look round
  h.Step();
  EXPECT_FALSE(input.pointerLocked()) << "free, so a click reaches the close button";
  RealSeconds(platform::HouseAdSdk::kCloseDelaySeconds + 0.1f);
  input.SetKey(engine::Key::Escape, true);
  h.Step();
  input.SetKey(engine::Key::Escape, false);
  h.Step(2);
  EXPECT_EQ(Interstitial(), nullptr) << "Escape closes it as the back button does";
  EXPECT_EQ(h.world().time().timeScale, 1.0f) << "play goes on";
  EXPECT_FALSE(VariblesGlobal::PauseGame) << "the same press does not open the pause menu";
}

}  // namespace
