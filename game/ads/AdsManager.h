#pragma once
// The one persistent ad object (in the first scene): fetches the remote ad
// configuration, starts the networks it enables, loads ads 5 s after the
// configuration and then every 60 s, checks the network every 10 s, and
// serves the banner, medium-rectangle and paced interstitial requests. Every
// request tries the networks in the order AdMob, Audience Network, AppLovin.
//
// The preference "ads" (default 1) turns everything off with 0: no network
// is started and every interstitial request calls its callback at once.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class AdsAdmob;
class AdsApplovin;
class AdsAudience;

class AdsManager : public engine::Behaviour {
 public:
  using AdCallback = std::function<void()>;
  using AdLoadedListener = std::function<void(bool loaded)>;

  static constexpr float kNetworkCheckSeconds = 10.0f;
  static constexpr float kFirstRoutineSeconds = 5.0f;
  static constexpr float kRoutineSeconds = 60.0f;
  static constexpr int kInterstitialPacing = 3;
  static constexpr int kMRecOffset = 300;
  // The preference that turns ads on (1, the default) or off (0).
  static constexpr const char* kAdsPreference = "ads";
  // The setting holding the configuration's address.
  static constexpr const char* kConfigSetting = "adsConfigAddress";

  std::string ApplovinKey;
  AdCallback interstitialCallback;
  AdLoadedListener interstitialLoadCall;
  AdLoadedListener bannerLoadCall;
  int intersitialCount = 0;
  float checkNetworkRate = 0.0f;
  std::unique_ptr<AdsAdmob> admob;
  std::unique_ptr<AdsApplovin> lovin;
  std::unique_ptr<AdsAudience> audie;
  bool isBannerOnScreen = false;

  static inline engine::Ref<AdsManager> adsManager;
  static inline bool _enableDebug = false;

  AdsManager();
  ~AdsManager() override;

  // The live manager, or null when none is in the world.
  static AdsManager* getInstance() { return adsManager.Get(); }

  void setListener(AdLoadedListener bannerListener, AdLoadedListener interstitialListener);
  void ShowInterstitial(AdCallback callback, bool force);
  void ShowBanner(bool show);
  void ShowMRec(bool show, int offsetY);

  // Adapter reports.
  void OnBannerLoaded(bool loaded);
  void OnInterstitialLoaded(bool loaded);
  // An interstitial closed or failed to display: calls and clears the pending callback.
  void OnInterstitialDone();

  void Log(const std::string& text);
  void _ShowAndroidToastMessage(const std::string& message);

  // The configuration's address: the setting, else the packaged
  // config/ads.json of the content folder as a file:// address.
  std::string ConfigurationAddress();
  // The routine: every network loads what it lacks.
  void LoadAds();

  // The "ads" preference.
  static bool AdsEnabled();
  // Stores the preference; turning ads off hides the banner and the medium
  // rectangle, turning them on starts the networks if they were never started.
  static void SetAdsEnabled(bool enabled);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void ResetStatics();

 private:
  void InitiateNetworks();
  void CallPendingCallback();

  bool initiated_ = false;
  bool duplicate_ = false;
};

}  // namespace game
