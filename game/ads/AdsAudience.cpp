/*
 * Supplies AdsManager with a banner, a medium rectangle and an interstitial attached to game
 * objects. InitFAN creates all three and requests the two views at once; LoadAds requests the
 * first interstitial and retries what failed. Showing a view drops its loaded flag, and hiding it
 * destroys the view and builds a replacement, whereas the interstitial unit is kept and loaded
 * again. The handlers set the flags and report banner and interstitial results to the manager.
 */
#include "game/ads/AdsAudience.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/AppInfo.h"
#include "game/ads/AdsManager.h"

namespace game {

using platform::AdFormat;
using platform::AdPosition;

AdsAudience::AdsAudience(std::unique_ptr<platform::AdSdk> sdk, engine::Transform& managerTransform, bool debug)
    : isDebug(debug), sdk_(std::move(sdk)) {
  engine::World& world = managerTransform.gameObject().world();
  bannerHolder = world.Spawn("FANBanner", &managerTransform);
  mrecHolder = world.Spawn("FANMRec", &managerTransform);
}

AdsAudience::~AdsAudience() = default;

void AdsAudience::InitFAN(AdsManager* manager, engine::GameObject* owner, const std::string& bannerUnit,
                          const std::string& interstitialUnitId, const std::string& mediumRectUnit) {
  manager_ = manager;
  sdk_->Initialize(nullptr);
  sdk_->AddTestDevice(kTestDevice);
  // With isDebug set, a unit "123" is requested as "PLAYABLE#123"; otherwise the unit is used as
  // configured.
  const std::string prefix = isDebug ? kDebugPrefix : "";
  fanBannerUnit = prefix + bannerUnit;
  CreateBanner();
  fanMediumUnit = prefix + mediumRectUnit;
  CreateMRec();
  interstitialUnit = prefix + interstitialUnitId;
  interstitialAdmob = sdk_->Create(AdFormat::Interstitial, interstitialUnit, {});
  interstitialAdmob->AttachTo(owner);
  SubscribeInterstitial();
  manager_->Log("Audience Intialized");
}

// Also called by ShowBanner after a hide, so the flags are reset first: isAttemptBanner is true
// while this request runs, which stops LoadAds from sending a second one.
void AdsAudience::CreateBanner() {
  isLoadedBanner = false;
  isAttemptBanner = true;
  bannerAdmob = sdk_->Create(AdFormat::Banner, fanBannerUnit, {AdPosition::Anchor::Bottom, 0});
  bannerAdmob->AttachTo(bannerHolder.Get());
  bannerAdmob->onLoaded = [this] {
    isAttemptBanner = false;
    isLoadedBanner = true;
    manager_->Log("audience banner load");
    manager_->OnBannerLoaded(true);
  };
  bannerAdmob->onFailed = [this](const std::string& error) {
    isAttemptBanner = false;
    manager_->OnBannerLoaded(false);
    manager_->Log("audience banner failed " + error);
  };
  bannerAdmob->Load({});
}

void AdsAudience::CreateMRec() {
  isLoadedMRec = false;
  isAttemptMRec = true;
  mediumBannerF = sdk_->Create(AdFormat::MediumRectangle, fanMediumUnit, {AdPosition::Anchor::Center, 0});
  mediumBannerF->AttachTo(mrecHolder.Get());
  mediumBannerF->onLoaded = [this] {
    manager_->Log("audience medium load");
    isLoadedMRec = true;
    isAttemptMRec = false;
  };
  mediumBannerF->onFailed = [this](const std::string& error) {
    manager_->Log("audience medium failed " + error);
    isAttemptMRec = false;
  };
  mediumBannerF->Load({});
}

void AdsAudience::SubscribeInterstitial() {
  interstitialAdmob->onLoaded = [this] {
    isAttemptInter = false;
    isLoadedInter = true;
    manager_->OnInterstitialLoaded(true);
    manager_->Log("audience inter load");
  };
  interstitialAdmob->onFailed = [this](const std::string& error) {
    isAttemptInter = false;
    manager_->OnInterstitialLoaded(false);
    manager_->Log("audience inter failed " + error);
  };
  // The flag test avoids a double request when LoadAds has asked for a new ad while this one was
  // on screen.
  interstitialAdmob->onClosed = [this] {
    if (!isAttemptInter) {
      isAttemptInter = true;
      interstitialAdmob->Load({});
    }
    manager_->OnInterstitialDone();
  };
  // A shown interstitial that cannot be displayed ends the request too, so
  // no caller waits for a close that never comes.
  interstitialAdmob->onDisplayFailed = [this](const std::string& error) {
    manager_->Log("audience inter show failed " + error);
    manager_->OnInterstitialDone();
  };
}

void AdsAudience::LoadAds(AdsManager*) {
  // The units are null until InitFAN runs, and the manager calls this even when the configuration
  // did not enable this network.
  if (bannerAdmob && !isLoadedBanner && !isAttemptBanner) {
    isAttemptBanner = true;
    bannerAdmob->Load({});
  }
  if (interstitialAdmob && !isLoadedInter && !isAttemptInter) {
    isAttemptInter = true;
    interstitialAdmob->Load({});
  }
  if (mediumBannerF && !isLoadedMRec && !isAttemptMRec) {
    isAttemptMRec = true;
    mediumBannerF->Load({});
  }
}

bool AdsAudience::ShowInterstitial() {
  if (!interstitialAdmob || !isLoadedInter) return false;
  isLoadedInter = false;
  interstitialAdmob->Show();
  return true;
}

bool AdsAudience::ShowBanner(AdsManager*, bool show) {
  if (show) {
    if (!bannerAdmob || !isLoadedBanner) return false;
    isBannerVisible = true;
    // With this flag down, the next LoadAds also requests a new ad for the banner that is on
    // screen.
    isLoadedBanner = false;
    bannerAdmob->SetPosition({AdPosition::Anchor::Bottom, 0});
    bannerAdmob->Show();
    return true;
  }
  if (isBannerVisible) {
    isBannerVisible = false;
    // The old view goes before the new one is created; a banner that was not shown fails the test
    // above and keeps its loaded ad.
    bannerAdmob.reset();
    CreateBanner();
  }
  return false;
}

bool AdsAudience::ShowMRec(AdsManager*, bool show, int offsetY) {
  if (show) {
    if (!mediumBannerF || !isLoadedMRec) return false;
    isMRecVisible = true;
    isLoadedMRec = false;
    if (mrecHolder) mrecHolder->SetActive(true);
    // For a screen 1920 high and an offset of 300 the top lands at 1920 - 300 - 350 = 1270; a
    // larger offset moves the rectangle up.
    mediumBannerF->SetPosition({AdPosition::Anchor::FromTop, MRecTop(engine::AppInfo::ScreenHeight(), offsetY)});
    mediumBannerF->Show();
    return true;
  }
  if (isMRecVisible) {
    isMRecVisible = false;
    mediumBannerF.reset();
    CreateMRec();
  }
  return false;
}

}  // namespace game
