// The ad manager on networks the test answers by hand: pacing, network
// order, banners, disabled networks, the pending callback and the "ads"
// preference.
#include <gtest/gtest.h>

#include "engine/device/Preferences.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsWorld;
using platform::AdFormat;

// The second scene brings its own manager without an AppLovin key. That the key is still
// "test-key" shows that the newcomer went away without setting up the networks again.
TEST(AdsManagerTest, OneInstanceSurvivesSceneChangesAndASecondDestroysItself) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  game::AdsManager* first = game::AdsManager::getInstance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(w.h.LoadJson(R"({"objects": [{"name": "AdsManager", "components": [{"type": "AdsManager"}]}]})",
                           "second"));
  w.h.Step();
  EXPECT_EQ(game::AdsManager::getInstance(), first);
  EXPECT_EQ(w.h.world().FindComponents<game::AdsManager>().size(), 1u);
  EXPECT_EQ(w.net("applovin").key, "test-key");
}

// A shown ad sets the counter to 3 and each later unforced request takes one off. At 2 and 1 the
// request is skipped and its callback runs at once; at 0 it tries for an ad, and success puts the
// counter back to 3.
TEST(AdsManagerTest, PacingCountsThreeTwoOneZeroAfterAShownInterstitial) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.LoadInterstitials(true, false, false);
  int called = 0;
  auto count = [&] { ++called; };
  auto& m = w.manager();
  m.ShowInterstitial(count, false);
  EXPECT_EQ(m.intersitialCount, 3);
  EXPECT_EQ(called, 0) << "pending until the ad closes";
  EXPECT_EQ(w.unit("admob", AdFormat::Interstitial)->shows, 1);
  w.unit("admob", AdFormat::Interstitial)->Closed();
  EXPECT_EQ(called, 1);
  // The next ad is made ready now, so the two skips that follow come from the counter and not from
  // a lack of ads.
  w.LoadInterstitials(true, false, false);
  m.ShowInterstitial(count, false);
  EXPECT_EQ(m.intersitialCount, 2);
  EXPECT_EQ(called, 2) << "skipped, called at once";
  m.ShowInterstitial(count, false);
  EXPECT_EQ(m.intersitialCount, 1);
  EXPECT_EQ(called, 3);
  m.ShowInterstitial(count, false);
  EXPECT_EQ(m.intersitialCount, 3) << "the third tries again and shows";
  EXPECT_EQ(called, 3);
  // One and not two, because this is a new AdMob object whose own counter began at zero.
  EXPECT_EQ(w.unit("admob", AdFormat::Interstitial)->shows, 1);
}

// Only a shown ad resets the counter. With nothing ready the request leaves it at -1, and since
// zero and below both mean "try", the following request is not held back.
TEST(AdsManagerTest, NothingReadyCallsBackAtOnceAndTheCounterGoesNegative) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  int called = 0;
  w.manager().ShowInterstitial([&] { ++called; }, false);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(w.manager().intersitialCount, -1);
  w.LoadInterstitials(false, false, true);
  w.manager().ShowInterstitial([&] { ++called; }, false);
  EXPECT_EQ(called, 1) << "the next request tries again and AppLovin shows";
  EXPECT_EQ(w.manager().intersitialCount, 3);
}

// Forcing skips the pacing. An unforced second request would have been passed over here and would
// have left the counter at 2.
TEST(AdsManagerTest, ForcedRequestTriesRightAfterAShownInterstitial) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.LoadInterstitials(true, true, false);
  // An empty callback is a valid argument: the ad is still shown and there is just nobody to call
  // on close.
  w.manager().ShowInterstitial(nullptr, true);
  w.unit("admob", AdFormat::Interstitial)->Closed();
  EXPECT_EQ(w.manager().intersitialCount, 3);
  w.manager().ShowInterstitial(nullptr, true);
  EXPECT_EQ(w.manager().intersitialCount, 3) << "Audience Network showed the forced one";
  EXPECT_EQ(w.unit("audience", AdFormat::Interstitial)->shows, 1);
}

// All three have an ad at the start, so the order alone decides. No load is answered in between,
// so a network that has shown its ad has none for the next request and the turn passes on.
TEST(AdsManagerTest, NetworkOrderIsAdmobThenAudienceThenApplovin) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.LoadInterstitials(true, true, true);
  w.manager().ShowInterstitial(nullptr, true);
  EXPECT_EQ(w.unit("admob", AdFormat::Interstitial)->shows, 1);
  EXPECT_EQ(w.unit("audience", AdFormat::Interstitial)->shows, 0);
  w.unit("admob", AdFormat::Interstitial)->Closed();
  w.manager().ShowInterstitial(nullptr, true);
  EXPECT_EQ(w.unit("audience", AdFormat::Interstitial)->shows, 1);
  w.unit("audience", AdFormat::Interstitial)->Closed();
  w.manager().ShowInterstitial(nullptr, true);
  EXPECT_EQ(w.unit("applovin", AdFormat::Interstitial)->shows, 1);
}

// The adapter's loaded flag is only its memory of the last answer. The unit itself has to be asked
// at show time, and a refusal must also clear the flag, or the routine would take the dead ad for
// a ready one.
TEST(AdsManagerTest, ExpiredAdmobInterstitialFallsThroughToTheNextNetworks) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.LoadInterstitials(true, false, false);
  w.unit("admob", AdFormat::Interstitial)->expired = true;
  int called = 0;
  w.manager().ShowInterstitial([&] { ++called; }, true);
  EXPECT_EQ(called, 1) << "nobody else had one: called back";
  EXPECT_FALSE(w.manager().admob->isLoadedInter) << "the expired ad is no longer counted as loaded";
  EXPECT_EQ(w.unit("admob", AdFormat::Interstitial)->shows, 0);
}

// The manager ignores a show request while a banner is up, so calling it repeatedly does not reach
// the network again. Hiding clears that state and the next request goes through.
TEST(AdsManagerTest, BannerTwiceShowsOnceAndAfterHidingTriesAgain) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.manager().LoadAds();
  w.unit("admob", AdFormat::Banner)->Loaded();
  auto& m = w.manager();
  m.ShowBanner(true);
  m.ShowBanner(true);
  EXPECT_EQ(w.unit("admob", AdFormat::Banner)->shows, 1);
  EXPECT_TRUE(m.isBannerOnScreen);
  m.ShowBanner(false);
  EXPECT_FALSE(m.isBannerOnScreen);
  EXPECT_TRUE(m.admob->isRefreshBanner);
  m.ShowBanner(true);
  EXPECT_EQ(w.unit("admob", AdFormat::Banner)->shows, 2) << "a hidden AdMob banner stays loaded";
}

// AppLovin and Audience Network have started loading by now, but nobody has answered, so no
// network can show a banner and the flag must not claim one.
TEST(AdsManagerTest, BannerWithNothingLoadedLeavesNoBannerOnScreen) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.manager().ShowBanner(true);
  EXPECT_FALSE(w.manager().isBannerOnScreen);
}

TEST(AdsManagerTest, DisabledNetworkIsSkippedAndNeverLoads) {
  AdsWorld w(false, true, true);
  ASSERT_TRUE(w.configured);
  EXPECT_FALSE(w.net("admob").initialised);
  EXPECT_FALSE(w.manager().admob->isAdmobInitialize);
  // The first flag asks for an AdMob answer too. It has no effect, since a disabled network has no
  // unit to answer for.
  w.LoadInterstitials(true, true, true);
  // Looks at units ever made and not at live ones, so an object made and thrown away would also be
  // noticed.
  EXPECT_TRUE(w.net("admob").made.empty()) << "AdMob made no ad object";
  auto& a = *w.manager().admob;
  EXPECT_FALSE(a.isLoadedBanner || a.isLoadedInter || a.isLoadedMRec || a.isAttemptBanner || a.isAttemptInter ||
               a.isAttemptMRec);
  w.manager().ShowInterstitial(nullptr, true);
  EXPECT_EQ(w.unit("audience", AdFormat::Interstitial)->shows, 1);
}

// Audience Network and AppLovin both have a rectangle ready, so only the order keeps AppLovin's
// off the screen. AdMob's load is left unanswered on purpose.
TEST(AdsManagerTest, MediumRectangleOrderAndHideReachesEveryNetwork) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.manager().LoadAds();
  w.unit("audience", AdFormat::MediumRectangle)->Loaded();
  w.unit("applovin", AdFormat::MediumRectangle)->Loaded();
  w.manager().ShowMRec(true, game::AdsManager::kMRecOffset);
  EXPECT_TRUE(w.manager().audie->isMRecVisible) << "AdMob had none; Audience Network comes next";
  EXPECT_FALSE(w.manager().lovin->isMRecVisible);
  w.manager().ShowMRec(false, game::AdsManager::kMRecOffset);
  EXPECT_FALSE(w.manager().audie->isMRecVisible);
  EXPECT_EQ(w.net("audience").Count(AdFormat::MediumRectangle), 2) << "hidden: disposed of and made anew";
}

// A second request while the first shown interstitial is still open finishes
// the first caller's continuation instead of overwriting it; no callback is
// called twice.
TEST(AdsManagerTest, SecondRequestWhileOneIsOpenCallsTheEarlierCallbackFirst) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  w.LoadInterstitials(true, true, false);
  int first = 0, second = 0;
  w.manager().ShowInterstitial([&] { ++first; }, true);
  EXPECT_EQ(first, 0);
  // AdMob's ad is in use and no longer counts as loaded, so this request goes to Audience Network
  // while the first ad is still open.
  w.manager().ShowInterstitial([&] { ++second; }, true);
  EXPECT_EQ(first, 1) << "the earlier caller goes on";
  EXPECT_EQ(second, 0) << "the second waits for its own ad";
  w.unit("admob", AdFormat::Interstitial)->Closed();
  w.unit("audience", AdFormat::Interstitial)->Closed();
  // A repeated close event. A callback has to be dropped before or when it runs, so an extra event
  // finds nothing left to call and both counters stay at 1.
  w.unit("admob", AdFormat::Interstitial)->Closed();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The banner and interstitial listeners get true for a load and false for a failure, whichever
// network it came from. The list also fixes the order in which the events arrive.
TEST(AdsManagerTest, ListenersHearEveryLoadResultUntilCleared) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  std::vector<std::string> heard;
  w.manager().setListener([&](bool ok) { heard.push_back(ok ? "banner+" : "banner-"); },
                          [&](bool ok) { heard.push_back(ok ? "inter+" : "inter-"); });
  w.manager().LoadAds();
  w.unit("admob", AdFormat::Banner)->Failed();
  w.unit("audience", AdFormat::Interstitial)->Loaded();
  w.unit("admob", AdFormat::MediumRectangle)->Loaded();
  EXPECT_EQ(heard, (std::vector<std::string>{"banner-", "inter+"})) << "medium rectangles tell nobody";
  // Clearing must leave the adapters working without a listener, so the load that follows is
  // accepted and just not reported.
  w.manager().setListener(nullptr, nullptr);
  w.unit("admob", AdFormat::Interstitial)->Loaded();
  EXPECT_EQ(heard.size(), 2u);
}

// The first step ends 5.2 s after the configuration, just past the first run. Another 60 s makes
// 65.2 s, just past the second run at about 65 s, so exactly one more object is expected.
TEST(AdsManagerTest, RoutineRunsFiveSecondsAfterTheConfigurationThenEverySixty) {
  AdsWorld w;
  ASSERT_TRUE(w.configured);
  EXPECT_EQ(w.unit("admob", AdFormat::Interstitial), nullptr);
  w.h.StepSeconds(5.2f);
  ASSERT_NE(w.unit("admob", AdFormat::Interstitial), nullptr);
  // The load has to be answered in between: a failure clears the attempt, and an attempt still
  // open would not be started again.
  w.unit("admob", AdFormat::Interstitial)->Failed();
  EXPECT_EQ(w.net("admob").Count(AdFormat::Interstitial), 1);
  w.h.StepSeconds(60.0f);
  EXPECT_EQ(w.net("admob").Count(AdFormat::Interstitial), 2) << "a failed load is retried by the next routine";
}

// The preference is written before the world is built so that the manager starts with ads off.
// Callers must still be called back, as the game continues from that callback.
TEST(AdsManagerTest, AdsTurnedOffStartNoNetworkAndCallBackAtOnce) {
  engine::Preferences::SetInt(game::AdsManager::kAdsPreference, 0);
  AdsWorld w(true, true, true, false);
  w.h.StepSeconds(1.0f);
  EXPECT_FALSE(w.net("admob").initialised || w.net("applovin").initialised || w.net("audience").initialised);
  int called = 0;
  w.manager().ShowInterstitial([&] { ++called; }, true);
  EXPECT_EQ(called, 1);
  // Turned back on: the networks start.
  game::AdsManager::SetAdsEnabled(true);
  // Turning ads on only begins the start-up. The configuration is loaded over several frames, so
  // the test has to step until a network reports in.
  EXPECT_TRUE(adstest::StepUntil(w.h, [&] { return w.net("admob").initialised; }));
  w.LoadInterstitials(true, false, false);
  game::AdsManager::SetAdsEnabled(false);
  // An ad is loaded and the request is forced, so the preference is the only thing that can stop
  // it.
  w.manager().ShowInterstitial([&] { ++called; }, true);
  EXPECT_EQ(called, 2) << "off again: nothing shown";
  EXPECT_EQ(w.unit("admob", AdFormat::Interstitial)->shows, 0);
  // Reset drops the values held in memory, so the next read has to come from storage. The default
  // passed there is 1, so a 0 can only be the stored choice.
  engine::Preferences::Reset();
  EXPECT_EQ(engine::Preferences::GetInt(game::AdsManager::kAdsPreference, 1), 0) << "the choice is stored";
}

}  // namespace
