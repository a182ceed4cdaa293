/*
 * Runs one ad network for AdsManager through a platform::AdSdk. InitAdmob starts the SDK, its
 * callback creates the two hidden views, and from then on LoadAds requests what is neither loaded
 * nor already being requested. The SDK's callbacks move the isLoaded and isAttempt flags and
 * report banner and interstitial results to the manager. The Show methods read those flags and
 * return false when there is nothing to show, so the manager can try another network.
 */
#include "game/ads/AdsAdmob.h"

#include "game/ads/AdsManager.h"

namespace game {

using platform::AdFormat;
using platform::AdPosition;

AdsAdmob::AdsAdmob(std::unique_ptr<platform::AdSdk> sdk) : sdk_(std::move(sdk)) {}
AdsAdmob::~AdsAdmob() = default;

void AdsAdmob::InitAdmob(AdsManager* manager, const std::string& bannerUnit, const std::string& interstitialUnit,
                         const std::string& mediumRectUnit) {
  manager_ = manager;
  banner_unit = bannerUnit;
  interstitial_unit = interstitialUnit;
  // The units are stored before Initialize because its callback reads them; mediumRectUnit has no
  // field, so it is captured by value to outlive this call.
  sdk_->Initialize([this, mediumRectUnit](const std::string& status) { OnInitialized(status, mediumRectUnit); });
}

void AdsAdmob::OnInitialized(const std::string& status, const std::string& mediumRectUnit) {
  manager_->Log("Admob Init " + status);
  adRequest = platform::AdRequest{{kKeyword}};
  bannerView = sdk_->Create(AdFormat::Banner, banner_unit, {AdPosition::Anchor::Bottom, 0});
  bannerView->Hide();
  mediumRect = sdk_->Create(AdFormat::MediumRectangle, mediumRectUnit, {AdPosition::Anchor::Center, 0});
  mediumRect->Hide();
  bannerView->onLoaded = [this] {
    manager_->Log("Admob Banner Loaded");
    isLoadedBanner = true;
    isAttemptBanner = false;
    manager_->OnBannerLoaded(true);
  };
  bannerView->onFailed = [this](const std::string&) {
    manager_->Log("Admob Banner Failed");
    isAttemptBanner = false;
    manager_->OnBannerLoaded(false);
  };
  mediumRect->onLoaded = [this] {
    manager_->Log("Admob MRec Loaded");
    isLoadedMRec = true;
    isAttemptMRec = false;
  };
  mediumRect->onFailed = [this](const std::string&) {
    manager_->Log("Admob MRec Failed");
    isAttemptMRec = false;
  };
  // Set last, since LoadAds uses both views without a null check once this is true.
  isAdmobInitialize = true;
}

void AdsAdmob::LoadAds(AdsManager*) {
  if (!isAdmobInitialize) return;
  // A refresh request, left behind by hiding a shown view, reloads even though isLoadedBanner is
  // still true.
  if ((!isLoadedBanner && !isAttemptBanner) || isRefreshBanner) {
    isAttemptBanner = true;
    isRefreshBanner = false;
    bannerView->Load(adRequest);
  }
  if (!isLoadedInter && !isAttemptInter) {
    isAttemptInter = true;
    LoadInterstitial();
  }
  if ((!isLoadedMRec && !isAttemptMRec) || isRefreshMRec) {
    isAttemptMRec = true;
    isRefreshMRec = false;
    mediumRect->Load(adRequest);
  }
}

void AdsAdmob::LoadInterstitial() {
  interstitialAd.reset();
  interstitialAd = sdk_->Create(AdFormat::Interstitial, interstitial_unit, {});
  auto done = [this] {
    // Cleared before the report, because the manager's pending callback may ask for another
    // interstitial; the used unit itself stays until LoadInterstitial replaces it.
    isLoadedInter = false;
    manager_->OnInterstitialDone();
  };
  interstitialAd->onLoaded = [this, done] {
    isAttemptInter = false;
    interstitialAd->onClosed = done;
    interstitialAd->onDisplayFailed = [done](const std::string&) { done(); };
    manager_->Log("Admob Interstitial Loaded");
    isLoadedInter = true;
    manager_->OnInterstitialLoaded(true);
  };
  interstitialAd->onFailed = [this](const std::string&) {
    isAttemptInter = false;
    manager_->Log("Admob Interstitial Failed");
    manager_->OnInterstitialLoaded(false);
  };
  interstitialAd->Load(adRequest);
}

bool AdsAdmob::ShowInterstitial() {
  if (!interstitialAd || !isLoadedInter) return false;
  if (interstitialAd->IsLoaded()) {
    interstitialAd->Show();
    return true;
  }
  // The flag says loaded but the unit disagrees; clearing it makes the next LoadAds create a new
  // interstitial.
  isLoadedInter = false;
  return false;
}

bool AdsAdmob::ShowBanner(AdsManager*, bool show) {
  if (show) {
    if (!isLoadedBanner) return false;
    isBannerVisible = true;
    bannerView->Show();
    return true;
  }
  // Only a view that was shown asks for a reload.
  if (isBannerVisible) {
    isBannerVisible = false;
    isRefreshBanner = true;
    bannerView->Hide();
  }
  return false;
}

bool AdsAdmob::ShowMRec(AdsManager*, bool show) {
  if (show) {
    if (!isLoadedMRec) return false;
    isMRecVisible = true;
    mediumRect->Show();
    return true;
  }
  if (isMRecVisible && mediumRect) {
    isMRecVisible = false;
    isRefreshMRec = true;
    mediumRect->Hide();
  }
  return false;
}

}  // namespace game
