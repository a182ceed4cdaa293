// Each network adapter: load -> show -> close, retries after failures, and
// the details of its network (AdMob's request, AppLovin's refresh, Audience
// Network's holders, offsets and debug units).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsWorld;
using platform::AdFormat;
using platform::AdPosition;

// With AdMob alone enabled, the attempt flag marks a load that is still unanswered and the loaded
// flag an ad that is ready. The interstitial moves from the first to the second on Loaded and
// loses the second on Closed, which frees the next LoadAds to ask again.
TEST(AdsAdmobTest, LoadShowCloseThenTheRoutineLoadsTheNextOne) {
  AdsWorld w(true, false, false);
  ASSERT_TRUE(w.configured);
  auto& a = *w.manager().admob;
  EXPECT_TRUE(a.isAdmobInitialize);
  EXPECT_EQ(a.adRequest.keywords, std::vector<std::string>{"horrorgames"});
  // Spelled out by length as well: "horror" is 6 characters and "games" is 5, so 11 also catches a
  // stray space in the constant.
  EXPECT_EQ(std::string(game::AdsAdmob::kKeyword).size(), 11u);
  EXPECT_EQ(w.unit("admob", AdFormat::Banner)->position.anchor, AdPosition::Anchor::Bottom);
  EXPECT_EQ(w.unit("admob", AdFormat::MediumRectangle)->position.anchor, AdPosition::Anchor::Center);
  w.manager().LoadAds();
  // FakeUnit::Load answers nothing by itself, so all three attempts stay open until the test calls
  // Loaded or Failed.
  EXPECT_TRUE(a.isAttemptInter && a.isAttemptBanner && a.isAttemptMRec);
  adstest::FakeUnit* inter = w.unit("admob", AdFormat::Interstitial);
  inter->Loaded();
  EXPECT_TRUE(a.isLoadedInter);
  EXPECT_FALSE(a.isAttemptInter);
  EXPECT_TRUE(a.ShowInterstitial());
  inter->Closed();
  EXPECT_FALSE(a.isLoadedInter);
  w.manager().LoadAds();
  EXPECT_EQ(w.net("admob").Count(AdFormat::Interstitial), 2) << "a new interstitial object for the next load";
}

// A failure has to clear the attempt flag, since a flag left set would make LoadAds treat the load
// as still running and the format would stay empty.
TEST(AdsAdmobTest, FailedLoadsClearTheAttemptAndAreRetried) {
  AdsWorld w(true, false, false);
  ASSERT_TRUE(w.configured);
  auto& a = *w.manager().admob;
  w.manager().LoadAds();
  w.unit("admob", AdFormat::Banner)->Failed();
  w.unit("admob", AdFormat::MediumRectangle)->Failed();
  w.unit("admob", AdFormat::Interstitial)->Failed();
  EXPECT_FALSE(a.isAttemptBanner || a.isAttemptMRec || a.isAttemptInter);
  EXPECT_FALSE(a.ShowInterstitial());
  w.manager().LoadAds();
  // Two loads on the newest unit mean that the banner and the medium rectangle reuse their object.
  // The interstitial is counted by objects made instead, because AdMob gets a new one for each
  // load.
  EXPECT_EQ(w.unit("admob", AdFormat::Banner)->loads, 2);
  EXPECT_EQ(w.unit("admob", AdFormat::MediumRectangle)->loads, 2);
  EXPECT_EQ(w.net("admob").Count(AdFormat::Interstitial), 2);
}

// A display failure arrives through its own callback and not through the close, so it needs its
// own way to the waiting caller. Without it the game would wait for a close that does not come.
TEST(AdsAdmobTest, DisplayFailureEndsTheRequest) {
  AdsWorld w(true, false, false);
  ASSERT_TRUE(w.configured);
  w.LoadInterstitials(true, false, false);
  int called = 0;
  w.manager().ShowInterstitial([&] { ++called; }, true);
  w.unit("admob", AdFormat::Interstitial)->DisplayFailed();
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(w.manager().admob->isLoadedInter);
}

// AppLovin's attempt flag stays set after a successful view load, which keeps LoadAds from loading
// the view again, so banner->loads remains 1.
TEST(AdsApplovinTest, ViewsLoadAtOnceAndRefreshThemselvesInterstitialReloadsOnClose) {
  AdsWorld w(false, true, false);
  ASSERT_TRUE(w.configured);
  auto& l = *w.manager().lovin;
  EXPECT_TRUE(l.isAttemptBanner && l.isAttemptMRec);
  adstest::FakeUnit* banner = w.unit("applovin", AdFormat::Banner);
  EXPECT_EQ(banner->loads, 1);
  banner->Loaded();
  EXPECT_TRUE(banner->autoRefresh);
  EXPECT_TRUE(l.isAttemptBanner) << "a loaded banner is left to the SDK's refresh";
  w.manager().LoadAds();
  EXPECT_EQ(banner->loads, 1);
  EXPECT_TRUE(l.ShowBanner(true));
  // The result tells whether a banner is now showing, so hiding returns false even though the
  // banner is still loaded and can be shown again without a new load.
  EXPECT_FALSE(l.ShowBanner(false));
  EXPECT_TRUE(l.isLoadedBanner) << "the loaded flag stays";

  adstest::FakeUnit* inter = w.unit("applovin", AdFormat::Interstitial);
  inter->Loaded();
  int called = 0;
  w.manager().ShowInterstitial([&] { ++called; }, true);
  // The loaded flag drops when the ad is shown and not when it closes, so a second request cannot
  // pick the same ad while it is open.
  EXPECT_FALSE(l.isLoadedInter);
  inter->Closed();
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(l.isAttemptInter) << "the next interstitial loads right after the close";
  EXPECT_EQ(inter->loads, 2);
}

// Clearing the attempt flags hands the views back to the routine: the load made at start counts 1
// and the retry from LoadAds makes it 2, on the same objects.
TEST(AdsApplovinTest, FailuresStopRefreshAndTheRoutineRetries) {
  AdsWorld w(false, true, false);
  ASSERT_TRUE(w.configured);
  auto& l = *w.manager().lovin;
  adstest::FakeUnit* banner = w.unit("applovin", AdFormat::Banner);
  adstest::FakeUnit* mrec = w.unit("applovin", AdFormat::MediumRectangle);
  banner->Failed("timeout");
  mrec->Failed("timeout");
  EXPECT_FALSE(banner->autoRefresh || mrec->autoRefresh);
  EXPECT_FALSE(l.isAttemptBanner || l.isAttemptMRec);
  w.manager().LoadAds();
  EXPECT_EQ(banner->loads, 2);
  EXPECT_EQ(mrec->loads, 2);
  adstest::FakeUnit* inter = w.unit("applovin", AdFormat::Interstitial);
  inter->Failed();
  w.manager().LoadAds();
  // Unlike AdMob, AppLovin keeps one interstitial object and loads it again, so the test may go on
  // using the same pointer after the failure.
  EXPECT_EQ(inter->loads, 2);
  inter->Loaded();
  int called = 0;
  w.manager().ShowInterstitial([&] { ++called; }, true);
  inter->DisplayFailed();
  EXPECT_EQ(called, 1);
}

// Audience Network uses up a view by showing it: the loaded flag falls on show, and hiding
// replaces the view with a new one that starts loading at once.
TEST(AdsAudienceTest, HoldersUnitsAndTheCycle) {
  AdsWorld w(false, false, true);
  ASSERT_TRUE(w.configured);
  auto& f = *w.manager().audie;
  ASSERT_TRUE(f.bannerHolder && f.mrecHolder);
  EXPECT_EQ(f.bannerHolder->name(), "FANBanner");
  EXPECT_EQ(f.mrecHolder->transform().parent(), &w.manager().transform());
  EXPECT_EQ(w.net("audience").testDevices.size(), 1u);
  EXPECT_EQ(std::string(game::AdsAudience::kTestDevice).size(), 36u);
  EXPECT_EQ(f.fanBannerUnit, "audience-banner") << "no debug prefix by default";
  adstest::FakeUnit* banner = w.unit("audience", AdFormat::Banner);
  EXPECT_EQ(banner->holder, f.bannerHolder.Get());
  EXPECT_EQ(banner->loads, 1) << "views load as soon as they are made";
  EXPECT_EQ(w.unit("audience", AdFormat::Interstitial)->loads, 0) << "the routine loads the first interstitial";
  banner->Loaded();
  EXPECT_TRUE(f.ShowBanner(&w.manager(), true));
  EXPECT_FALSE(f.isLoadedBanner);
  // Hiding destroys the unit behind the banner pointer, so the lines below ask the network and the
  // adapter and leave that pointer alone.
  EXPECT_FALSE(f.ShowBanner(&w.manager(), false));
  EXPECT_EQ(w.net("audience").Count(AdFormat::Banner), 2) << "disposed of and made anew";
  EXPECT_TRUE(f.isAttemptBanner);

  w.manager().LoadAds();
  adstest::FakeUnit* inter = w.unit("audience", AdFormat::Interstitial);
  inter->Failed();
  EXPECT_FALSE(f.isAttemptInter);
  w.manager().LoadAds();
  inter->Loaded();
  int called = 0;
  w.manager().ShowInterstitial([&] { ++called; }, true);
  inter->Closed();
  EXPECT_EQ(called, 1);
  // The three loads are the routine's first, the routine's retry after the failure, and the one
  // started by the close.
  EXPECT_EQ(inter->loads, 3) << "reloaded after the close";
}

// The screen size is fixed before the world exists, so the result does not depend on the machine:
// 1920 - 300 - 350 = 1270 pixels from the top.
TEST(AdsAudienceTest, MediumRectangleSitsAtHeightMinusOffsetMinus350) {
  engine::AppInfo::SetScreenSize(1080, 1920);
  AdsWorld w(false, false, true);
  ASSERT_TRUE(w.configured);
  w.unit("audience", AdFormat::MediumRectangle)->Loaded();
  w.manager().ShowMRec(true, game::AdsManager::kMRecOffset);
  adstest::FakeUnit* mrec = w.unit("audience", AdFormat::MediumRectangle);
  EXPECT_EQ(mrec->position, (AdPosition{AdPosition::Anchor::FromTop, 1270}));
  EXPECT_TRUE(w.manager().audie->mrecHolder->activeSelf());
  EXPECT_EQ(game::AdsAudience::MRecTop(1920, 300), 1270);
}

// The switch must be on before AdsWorld is built, because the units already exist, with their
// final names, when its constructor returns.
TEST(AdsAudienceTest, DebugSwitchPrefixesAllThreeUnits) {
  game::AdsManager::_enableDebug = true;
  AdsWorld w(false, false, true);
  ASSERT_TRUE(w.configured);
  auto& f = *w.manager().audie;
  EXPECT_EQ(f.fanBannerUnit, "PLAYABLE#audience-banner");
  EXPECT_EQ(f.fanMediumUnit, "PLAYABLE#audience-mrec");
  EXPECT_EQ(f.interstitialUnit, "PLAYABLE#audience-interstitial");
  EXPECT_EQ(w.unit("audience", AdFormat::Interstitial)->unitId(), "PLAYABLE#audience-interstitial");
}

}  // namespace
