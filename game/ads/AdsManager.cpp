/*
 * Decides when ads are shown and which network shows them. Awake claims the static adsManager,
 * Start creates the three adapters, and InitiateNetworks fetches the configuration, whose
 * callbacks start the enabled networks and then the repeating LoadAds. Show requests go to the
 * adapters in turn until one returns true. The adapters answer later through the On methods, which
 * call the listeners or the one pending interstitial callback.
 */
#include "game/ads/AdsManager.h"

#include <utility>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Preferences.h"
#include "engine/device/Settings.h"
#include "game/ads/AdsAdmob.h"
#include "game/ads/AdsApplovin.h"
#include "game/ads/AdsAudience.h"
#include "game/ads/HouseCreatives.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/device/Tools.h"

namespace game {

namespace {
const bool kReset = engine::ProcessState::RegisterReset("game::AdsManager", [] { AdsManager::ResetStatics(); });
}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::ResetStatics() {
  adsManager.Reset();
  _enableDebug = false;
}

// ---- creation and start-up --------------------------------------------------------

void AdsManager::Awake() {
  (void)kReset;
  // A second manager only marks and destroys itself; Start and Update test duplicate_ in case they
  // still run on it, so it never creates adapters.
  if (adsManager && adsManager.Get() != this) {
    duplicate_ = true;
    Destroy(&gameObject());
    return;
  }
  world().DontDestroyOnLoad(&gameObject());
  adsManager = this;
  platform::HouseAdSdk::SetPictureSource(HouseCreatives::Draw);
}

void AdsManager::Start() {
  if (duplicate_) return;
  // The adapters are created even with ads off: hiding calls reach them without a null check, and
  // SetAdsEnabled can start them later. _enableDebug is copied into AdsAudience here, so a later
  // change does not reach it.
  admob = std::make_unique<AdsAdmob>(platform::CreateAdSdk(world(), "admob"));
  audie = std::make_unique<AdsAudience>(platform::CreateAdSdk(world(), "audience"), transform(), _enableDebug);
  lovin = std::make_unique<AdsApplovin>(platform::CreateAdSdk(world(), "applovin"));
  if (AdsEnabled()) {
    InitiateNetworks();
  } else {
    engine::Log::Info("Ads are turned off (preference \"ads\" is 0): no ad network is started.");
  }
}

void AdsManager::InitiateNetworks() {
  if (initiated_) return;
  initiated_ = true;
  engine::Ref<AdsManager> self(this);
  // The configuration hands over interstitial before banner while the Init methods take banner
  // first; all are strings, so the compiler would not notice a swap. Each callback tests self
  // because the manager may be gone before the answer arrives.
  platform::Tools::InitiateNetworkJSON(
      world(), ConfigurationAddress(),
      [self](bool isEnable, std::string interstitial, std::string banner, std::string mrec) {
        if (self && isEnable) self->admob->InitAdmob(self.Get(), banner, interstitial, mrec);
      },
      [self](bool isEnable, std::string interstitial, std::string banner, std::string mrec) {
        if (self && isEnable) self->lovin->InitApplovin(self.Get(), self->ApplovinKey, banner, interstitial, mrec);
      },
      [self](bool isEnable, std::string interstitial, std::string banner, std::string mrec) {
        if (self && isEnable)
          self->audie->InitFAN(self.Get(), &self->gameObject(), banner, interstitial, mrec);
      },
      [self] {
        if (self) self->InvokeRepeating([self] { if (self) self->LoadAds(); }, kFirstRoutineSeconds, kRoutineSeconds);
      });
}

std::string AdsManager::ConfigurationAddress() {
  std::string configured = engine::Settings::Get(kConfigSetting);
  if (!configured.empty()) return configured;
  return platform::Tools::StreamingAssetsPath(world()) + "/config/ads.json";
}

void AdsManager::LoadAds() {
  // The repeating call keeps running after ads are turned off, so the preference is read again
  // each time.
  if (!AdsEnabled()) return;
  admob->LoadAds(this);
  audie->LoadAds(this);
  lovin->LoadAds();
}

// ---- every frame ----------------------------------------------------------------

void AdsManager::Update() {
  if (duplicate_ || !AdsEnabled()) return;
  // checkNetworkRate is the time of the next check: one made at 12 s sets it to 22.
  if (checkNetworkRate < time().time) {
    checkNetworkRate = time().time + kNetworkCheckSeconds;
    platform::Tools::CheckNetworkShowDialog(world());
  }
}

void AdsManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the live manager.
  if (adsManager.Get() == this) adsManager.Reset();
}

// ---- requests ----------------------------------------------------------------------

void AdsManager::setListener(AdLoadedListener bannerListener, AdLoadedListener interstitialListener) {
  bannerLoadCall = std::move(bannerListener);
  interstitialLoadCall = std::move(interstitialListener);
}

void AdsManager::ShowInterstitial(AdCallback callback, bool force) {
  // One callback is pending at a time: an earlier request still waiting for
  // its interstitial to close is finished now rather than forgotten.
  CallPendingCallback();
  interstitialCallback = std::move(callback);
  // Counting from 0, the first request gives -1 and may show an ad, which sets 3; the next two
  // give 2 and 1 and only call back, and the third gives 0 and may show again. If no network has
  // an ad then, the count stays low and the next request tries again.
  intersitialCount -= 1;
  if (AdsEnabled() && (intersitialCount <= 0 || force)) {
    Log("Call Show intersitial");
    if (admob->ShowInterstitial() || audie->ShowInterstitial() || lovin->ShowInterstitial()) {
      intersitialCount = kInterstitialPacing;
      return;
    }
  }
  // No ad was shown, so the caller is released at once; after a show the callback waits for
  // OnInterstitialDone.
  CallPendingCallback();
}

void AdsManager::ShowBanner(bool show) {
  if (show) {
    // Without isBannerOnScreen a repeated request could put up another network's banner beside the
    // first.
    if (isBannerOnScreen || !AdsEnabled()) return;
    isBannerOnScreen = true;
    if (admob->ShowBanner(this, true) || audie->ShowBanner(this, true) || lovin->ShowBanner(true)) return;
    isBannerOnScreen = false;
    return;
  }
  // Hiding goes to all three adapters, as the manager does not record which one showed the banner;
  // the others ignore it.
  isBannerOnScreen = false;
  admob->ShowBanner(this, false);
  audie->ShowBanner(this, false);
  lovin->ShowBanner(false);
}

void AdsManager::ShowMRec(bool show, int offsetY) {
  if (show) {
    if (!AdsEnabled()) return;
    if (admob->ShowMRec(this, true) || audie->ShowMRec(this, true, offsetY) || lovin->ShowMRec(true)) return;
    return;
  }
  admob->ShowMRec(this, false);
  audie->ShowMRec(this, false, kMRecOffset);
  lovin->ShowMRec(false);
}

// ---- adapter reports ----------------------------------------------------------------

void AdsManager::OnBannerLoaded(bool loaded) {
  if (bannerLoadCall) bannerLoadCall(loaded);
}

void AdsManager::OnInterstitialLoaded(bool loaded) {
  if (interstitialLoadCall) interstitialLoadCall(loaded);
}

void AdsManager::OnInterstitialDone() { CallPendingCallback(); }

void AdsManager::CallPendingCallback() {
  // Cleared before the call: the callback may ask for the next interstitial.
  if (AdCallback pending = std::exchange(interstitialCallback, nullptr)) pending();
}

// ---- debug output ---------------------------------------------------------------------

void AdsManager::Log(const std::string& text) {
  if (!_enableDebug) return;
  _ShowAndroidToastMessage("AdsManager: " + text);
  engine::Log::Info("AdsManager: " + text);
}

void AdsManager::_ShowAndroidToastMessage(const std::string& message) {
  platform::DeviceUtils::ShowToast(world(), message);
}

// ---- the preference -------------------------------------------------------------------

bool AdsManager::AdsEnabled() { return engine::Preferences::GetInt(kAdsPreference, 1) != 0; }

void AdsManager::SetAdsEnabled(bool enabled) {
  engine::Preferences::SetInt(kAdsPreference, enabled ? 1 : 0);
  engine::Preferences::Flush();
  AdsManager* manager = getInstance();
  // Before Start there are no adapters, and Start will read the stored preference itself.
  if (!manager || !manager->admob) return;
  if (!enabled) {
    manager->ShowBanner(false);
    manager->ShowMRec(false, kMRecOffset);
    return;
  }
  manager->InitiateNetworks();
}

ENGINE_REGISTER_COMPONENT(AdsManager, [](engine::Fields<AdsManager>& f) {
  f.Add("ApplovinKey", &AdsManager::ApplovinKey);
  f.Add("intersitialCount", &AdsManager::intersitialCount);
});

}  // namespace game
