#pragma once
// The AppLovin network behind the ad manager. Its banner and medium
// rectangle load as soon as the SDK is ready and then refresh by themselves;
// the interstitial is loaded by the manager's routine and again after every
// close.

#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"

namespace game {

class AdsManager;

class AdsApplovin {
 public:
  explicit AdsApplovin(std::unique_ptr<platform::AdSdk> sdk);
  ~AdsApplovin();

  bool isLoadedBanner = false, isLoadedInter = false, isLoadedMRec = false;
  bool isAttemptBanner = false, isAttemptInter = false, isAttemptMRec = false;
  bool isBannerVisible = false, isMRecVisible = false;

  std::string banner_unit;
  std::string interstitial_unit;
  std::string mrec_unit;

  void InitApplovin(AdsManager* manager, const std::string& sdkKey, const std::string& bannerUnit,
                    const std::string& interstitialUnit, const std::string& mediumRectUnit);
  void LoadAds();
  bool ShowInterstitial();
  bool ShowBanner(bool show);
  bool ShowMRec(bool show);

  bool initialized() const { return initialized_; }
  platform::AdSdk& sdk() { return *sdk_; }

 private:
  void OnInitialized();
  void SubscribeBanner();
  void SubscribeMRec();
  void SubscribeInterstitial();

  std::unique_ptr<platform::AdSdk> sdk_;
  AdsManager* manager_ = nullptr;
  bool initialized_ = false;
  std::unique_ptr<platform::AdUnit> banner_;
  std::unique_ptr<platform::AdUnit> mrec_;
  std::unique_ptr<platform::AdUnit> interstitial_;
};

}  // namespace game
