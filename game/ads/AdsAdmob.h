#pragma once
// The AdMob network behind the ad manager: one banner view (bottom), one
// medium-rectangle view (centre) and one interstitial, loaded by the
// manager's routine. A hidden view stays loaded and is reloaded by the next
// routine.

#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"

namespace game {

class AdsManager;

class AdsAdmob {
 public:
  // The targeting keyword sent with every request.
  static constexpr const char* kKeyword = "horrorgames";

  explicit AdsAdmob(std::unique_ptr<platform::AdSdk> sdk);
  ~AdsAdmob();

  bool isLoadedBanner = false, isLoadedInter = false, isLoadedMRec = false;
  bool isAttemptBanner = false, isAttemptInter = false, isAttemptMRec = false;
  bool isBannerVisible = false, isMRecVisible = false;

  platform::AdRequest adRequest;
  std::unique_ptr<platform::AdUnit> bannerView;
  std::unique_ptr<platform::AdUnit> mediumRect;
  std::unique_ptr<platform::AdUnit> interstitialAd;
  bool isAdmobInitialize = false;
  std::string banner_unit;
  std::string interstitial_unit;
  bool isRefreshBanner = false;
  bool isRefreshMRec = false;

  void InitAdmob(AdsManager* manager, const std::string& bannerUnit, const std::string& interstitialUnit,
                 const std::string& mediumRectUnit);
  void LoadAds(AdsManager* aM);
  bool ShowInterstitial();
  bool ShowBanner(AdsManager* aM, bool show);
  bool ShowMRec(AdsManager* aM, bool show);

  platform::AdSdk& sdk() { return *sdk_; }

 private:
  void OnInitialized(const std::string& status, const std::string& mediumRectUnit);
  void LoadInterstitial();

  std::unique_ptr<platform::AdSdk> sdk_;
  AdsManager* manager_ = nullptr;
};

}  // namespace game
