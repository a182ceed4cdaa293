// The ad manager in the front end: it lives in the welcome scene and stays
// for the whole run, the splash listens to its load reports until the splash
// ends, every loading shows the medium rectangle and, paced, an interstitial
// before the real load; the settings panel's Ads row turns ads off.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsAdmob.h"
#include "game/ads/AdsApplovin.h"
#include "game/ads/AdsManager.h"
#include "game/frontend/LoadingScreen.h"
#include "game/state/PlayerSettings.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/device/Tools.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using game::AdsManager;

bool StepFor(harness::Harness& h, const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds / h.frameTime()) + 1;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    h.Step();
  }
  return done();
}

bool Active(harness::Harness& h, const char* name) { return h.Find(name) != nullptr; }

// Whether two laid-out interface objects ("root/child" paths) cover a common area on screen.
bool Overlap(harness::Harness& h, const char* a, const char* b) {
  auto& ui = engine::UiSystem::Get(h.world());
  ui.Layout();
  auto screen = [&](std::string_view path) {
    const size_t slash = path.find('/');
    engine::GameObject* o = h.Find(path.substr(0, slash));
    if (o && slash != std::string_view::npos) {
      engine::Transform* t = o->transform().Find(path.substr(slash + 1));
      o = t ? &t->gameObject() : nullptr;
    }
    const engine::UiSystem::Element* e = o ? ui.ElementOf(*o) : nullptr;
    EXPECT_NE(e, nullptr) << path << " is not laid out";
    return e ? e->screen : engine::Rect{};
  };
  const engine::Rect r = screen(a), s = screen(b);
  return r.x < s.x + s.width && s.x < r.x + r.width && r.y < s.y + s.height && s.y < r.y + r.height;
}

TEST(FrontEndAdsTest, TheWelcomeScenesManagerListensUntilTheSplashEndsAndStaysForTheRun) {
  platform::Tools::isPrivacyAgree(true);  // not the first start: no consent dialog
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("welcome"));
  h.Step(2);
  AdsManager* ads = AdsManager::getInstance();
  ASSERT_TRUE(adstest::StepUntil(h, [&] { return ads && ads->lovin && ads->lovin->initialized(); }, 15.0))
      << "the packaged configuration starts the networks";
  ASSERT_NE(ads, nullptr) << "the welcome scene carries the ad manager";
  EXPECT_TRUE(ads->bannerLoadCall && ads->interstitialLoadCall) << "the splash counts the load reports";
  ASSERT_TRUE(StepFor(h, [&] { return Active(h, "Continue"); }, 10.0f));
  EXPECT_FALSE(ads->bannerLoadCall || ads->interstitialLoadCall) << "removed when the splash ends";
  h.Click("Continue");
  // The player closes whatever interstitial the loading shows.
  ASSERT_TRUE(StepFor(h, [&] {
    if (Active(h, platform::HouseAdSdk::kCloseButtonName)) h.Click(platform::HouseAdSdk::kCloseButtonName);
    return h.world().activeSceneName() == "main";
  }, 60.0f));
  EXPECT_EQ(AdsManager::getInstance(), ads) << "persistent";
  EXPECT_EQ(h.world().FindComponents<AdsManager>().size(), 1u);
}

TEST(FrontEndAdsTest, ALoadingShowsTheMediumRectangleThenThePacedInterstitialAndGoesOnAfterItsClose) {
  platform::Tools::isPrivacyAgree(true);  // not the first start: no consent dialog
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("welcome"));
  // The networks load 5 s after the configuration.
  // (The configuration file is read on a worker thread: wait in real time.)
  ASSERT_TRUE(adstest::StepUntil(h, [] {
    AdsManager* m = AdsManager::getInstance();
    return m && m->admob && m->admob->isLoadedInter && m->admob->isLoadedMRec;
  }, 15.0));
  ASSERT_TRUE(StepFor(h, [&] { return Active(h, "Continue"); }, 10.0f));
  h.Click("Continue");
  h.Step();
  EXPECT_TRUE(Active(h, "admobMRec")) << "the medium rectangle while the loading screen is up";
  EXPECT_FALSE(Overlap(h, "admobMRec/Ad", "LoadingTitle")) << "the title stays clear of the medium rectangle";
  ASSERT_TRUE(StepFor(h, [&] { return Active(h, platform::HouseAdSdk::kInterstitialName); }, 40.0f))
      << "the first loading's interstitial (nothing shown yet, so it is due)";
  EXPECT_EQ(AdsManager::getInstance()->intersitialCount, 3);
  EXPECT_EQ(h.world().activeSceneName(), "welcome") << "the real load waits for the close";
  h.Step(static_cast<int>(platform::HouseAdSdk::kCloseDelaySeconds / h.frameTime()) + 2);
  h.Click(platform::HouseAdSdk::kCloseButtonName);
  ASSERT_TRUE(StepFor(h, [&] { return h.world().activeSceneName() == "main"; }, 30.0f));
  h.Step(70);
  EXPECT_FALSE(Active(h, "admobMRec")) << "hidden once the new scene is ready";

  // The next two loadings are paced: no interstitial, straight on.
  ASSERT_TRUE(game::LoadingScreen::Load(h.world(), "pregame", game::LoadingScreen::Mode::FAST, "main"));
  bool shown = false;
  ASSERT_TRUE(StepFor(h, [&] {
    shown = shown || Active(h, platform::HouseAdSdk::kInterstitialName);
    return h.world().activeSceneName() == "pregame";
  }, 30.0f));
  EXPECT_FALSE(shown);
  EXPECT_EQ(AdsManager::getInstance()->intersitialCount, 2);
}

TEST(FrontEndAdsTest, TheSettingsRowTurnsAdsOffAndOn) {
  ASSERT_NE(game::PlayerSettings::Find("ads"), nullptr);
  EXPECT_EQ(game::PlayerSettings::Get("ads"), 1.0f) << "on by default";
  game::PlayerSettings::Step("ads", 1);
  EXPECT_FALSE(AdsManager::AdsEnabled());
  EXPECT_EQ(engine::Preferences::GetInt(AdsManager::kAdsPreference, 1), 0);
  EXPECT_EQ(game::PlayerSettings::ValueText("ads"), "Off");
  game::PlayerSettings::Step("ads", 1);
  EXPECT_TRUE(AdsManager::AdsEnabled());
}

TEST(FrontEndAdsTest, WithAdsOffALoadingShowsNothingAndGoesStraightOn) {
  engine::Preferences::SetInt(AdsManager::kAdsPreference, 0);
  platform::Tools::isPrivacyAgree(true);  // not the first start: no consent dialog
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("welcome"));
  ASSERT_TRUE(StepFor(h, [&] { return Active(h, "Continue"); }, 10.0f)) << "the splash ends on its time-out";
  h.Step(int(6.0f / h.frameTime()));
  h.Click("Continue");
  bool anyAd = false;
  ASSERT_TRUE(StepFor(h, [&] {
    for (const char* n : {"admobMRec", "audienceMRec", "applovinMRec", platform::HouseAdSdk::kInterstitialName})
      anyAd = anyAd || Active(h, n);
    return h.world().activeSceneName() == "main";
  }, 60.0f));
  EXPECT_FALSE(anyAd);
  EXPECT_FALSE(AdsManager::getInstance()->admob->isAdmobInitialize) << "no network was started";
}

}  // namespace
