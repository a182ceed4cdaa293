#pragma once
// The Audience Network behind the ad manager. Its views live under two
// holder objects, "FANBanner" and "FANMRec", below the ad manager's object;
// a view is disposed of when hidden and a new one loads at once. The
// interstitial is loaded by the manager's routine and again after every close.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "platform/ads/AdSdk.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AdsManager;

class AdsAudience {
 public:
  // Registered with the SDK so the device gets test ads.
  static constexpr const char* kTestDevice = "5a1c3e2b-7d94-4f0e-a6b8-c2d9e1f07a35";
  static constexpr const char* kDebugPrefix = "PLAYABLE#";
  static constexpr int kMRecTopMargin = 350;

  AdsAudience(std::unique_ptr<platform::AdSdk> sdk, engine::Transform& managerTransform, bool debug);
  ~AdsAudience();

  bool isLoadedBanner = false, isLoadedInter = false, isLoadedMRec = false;
  bool isAttemptBanner = false, isAttemptInter = false, isAttemptMRec = false;
  bool isBannerVisible = false, isMRecVisible = false;

  std::unique_ptr<platform::AdUnit> bannerAdmob;
  std::unique_ptr<platform::AdUnit> mediumBannerF;
  std::unique_ptr<platform::AdUnit> interstitialAdmob;
  engine::Ref<engine::GameObject> bannerHolder;
  engine::Ref<engine::GameObject> mrecHolder;
  std::string fanBannerUnit;
  std::string fanMediumUnit;
  std::string interstitialUnit;
  bool isDebug = false;

  void InitFAN(AdsManager* manager, engine::GameObject* owner, const std::string& bannerUnit,
               const std::string& interstitialUnit, const std::string& mediumRectUnit);
  void LoadAds(AdsManager* aM);
  bool ShowInterstitial();
  bool ShowBanner(AdsManager* aM, bool show);
  bool ShowMRec(AdsManager* aM, bool show, int offsetY);

  // The medium rectangle's distance from the screen's top for an offset.
  static int MRecTop(int screenHeight, int offsetY) { return screenHeight - offsetY - kMRecTopMargin; }

  platform::AdSdk& sdk() { return *sdk_; }

 private:
  void CreateBanner();
  void CreateMRec();
  void SubscribeInterstitial();

  std::unique_ptr<platform::AdSdk> sdk_;
  AdsManager* manager_ = nullptr;
};

}  // namespace game
