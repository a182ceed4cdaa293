/*
 * Keeps a banner, a medium rectangle and an interstitial ready for AdsManager through a
 * platform::AdSdk. InitApplovin stores the units and starts the SDK; its callback creates all
 * three, attaches the handlers and requests the two views, while the interstitial waits for
 * LoadAds. The handlers keep the flags that LoadAds and the Show methods test, and pass banner and
 * interstitial results on to the manager. Until the SDK has reported ready, initialized_ keeps
 * those methods away from the null units.
 */
#include "game/ads/AdsApplovin.h"

#include "game/ads/AdsManager.h"

namespace game {

using platform::AdFormat;
using platform::AdPosition;

AdsApplovin::AdsApplovin(std::unique_ptr<platform::AdSdk> sdk) : sdk_(std::move(sdk)) {}
AdsApplovin::~AdsApplovin() = default;

void AdsApplovin::InitApplovin(AdsManager* manager, const std::string& sdkKey, const std::string& bannerUnit,
                               const std::string& interstitialUnit, const std::string& mediumRectUnit) {
  manager_ = manager;
  banner_unit = bannerUnit;
  interstitial_unit = interstitialUnit;
  mrec_unit = mediumRectUnit;
  sdk_->SetKey(sdkKey);
  sdk_->Initialize([this](const std::string&) { OnInitialized(); });
}

void AdsApplovin::OnInitialized() {
  initialized_ = true;
  manager_->Log("Applovin Intialized");
  banner_ = sdk_->Create(AdFormat::Banner, banner_unit, {AdPosition::Anchor::Bottom, 0});
  isAttemptBanner = true;
  mrec_ = sdk_->Create(AdFormat::MediumRectangle, mrec_unit, {AdPosition::Anchor::Center, 0});
  isAttemptMRec = true;
  interstitial_ = sdk_->Create(AdFormat::Interstitial, interstitial_unit, {});
  // Handlers go on before the first Load, so a result that arrives at once is not lost.
  SubscribeBanner();
  SubscribeMRec();
  SubscribeInterstitial();
  // Created views start loading at once.
  banner_->Load({});
  mrec_->Load({});
}

void AdsApplovin::SubscribeBanner() {
  banner_->onLoaded = [this] {
    banner_->SetAutoRefresh(true);
    // isAttemptBanner stays true after a success, so LoadAds leaves the banner to its
    // auto-refresh; only a failure clears it and hands the retry back to the routine.
    isLoadedBanner = true;
    manager_->Log("Applovin Banner Loaded");
    manager_->OnBannerLoaded(true);
  };
  banner_->onFailed = [this](const std::string& error) {
    banner_->SetAutoRefresh(false);
    isAttemptBanner = false;
    manager_->Log("Applovin Banner Failed " + error);
    manager_->OnBannerLoaded(false);
  };
}

void AdsApplovin::SubscribeMRec() {
  mrec_->onLoaded = [this] {
    mrec_->SetAutoRefresh(true);
    isLoadedMRec = true;
    manager_->Log("Applovin Medium Rect Loaded");
  };
  mrec_->onFailed = [this](const std::string& error) {
    isAttemptMRec = false;
    manager_->Log("Applovin Medium Rect Failed " + error);
    mrec_->SetAutoRefresh(false);
  };
}

void AdsApplovin::SubscribeInterstitial() {
  interstitial_->onLoaded = [this] {
    isAttemptInter = false;
    isLoadedInter = true;
    manager_->Log("Applovin Interstitial Loaded");
    manager_->OnInterstitialLoaded(true);
  };
  interstitial_->onFailed = [this](const std::string& error) {
    isAttemptInter = false;
    manager_->Log("Applovin Interstitial Failed " + error);
    manager_->OnInterstitialLoaded(false);
  };
  interstitial_->onDisplayFailed = [this](const std::string&) {
    manager_->Log("Show Interstitial FAILED Applovin");
    manager_->OnInterstitialDone();
  };
  interstitial_->onClosed = [this] {
    // ShowInterstitial has already cleared isLoadedInter, so a replacement is requested here,
    // unless a LoadAds call made while the ad was open has a request still running.
    if (!isAttemptInter) {
      manager_->Log("Applovin Interstitial Reload");
      isAttemptInter = true;
      interstitial_->Load({});
    }
    manager_->OnInterstitialDone();
  };
}

void AdsApplovin::LoadAds() {
  if (!initialized_) return;
  if (!isAttemptBanner) {
    isAttemptBanner = true;
    banner_->Load({});
  }
  if (!isLoadedInter && !isAttemptInter) {
    isAttemptInter = true;
    interstitial_->Load({});
  }
  if (!isAttemptMRec) {
    isAttemptMRec = true;
    mrec_->Load({});
  }
}

bool AdsApplovin::ShowInterstitial() {
  if (!initialized_ || !isLoadedInter) return false;
  // Cleared before Show so that one loaded ad serves one request; it stays false until another
  // load succeeds.
  isLoadedInter = false;
  interstitial_->Show();
  return true;
}

bool AdsApplovin::ShowBanner(bool show) {
  if (show) {
    if (!initialized_ || !isLoadedBanner) return false;
    isBannerVisible = true;
    banner_->Show();
    return true;
  }
  // Hiding keeps isLoadedBanner, so the same view can be shown again without a new load.
  if (initialized_ && isBannerVisible) {
    isBannerVisible = false;
    banner_->Hide();
  }
  return false;
}

bool AdsApplovin::ShowMRec(bool show) {
  if (show) {
    if (!initialized_ || !isLoadedMRec) return false;
    isMRecVisible = true;
    mrec_->Show();
    return true;
  }
  if (initialized_ && isMRecVisible) {
    isMRecVisible = false;
    mrec_->Hide();
  }
  return false;
}

}  // namespace game
