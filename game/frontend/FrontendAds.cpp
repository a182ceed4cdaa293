/*
 * Passes front-end ad requests to the AdsManager instance, looked up anew on each call, so the
 * world argument goes unused.
 */
#include "game/frontend/FrontendAds.h"

#include "game/ads/AdsManager.h"

namespace game {

void FrontendAds::ShowMRec(engine::World& /*world*/, bool show, int offsetY) {
  if (AdsManager* ads = AdsManager::getInstance()) ads->ShowMRec(show, offsetY);
}

void FrontendAds::ShowInterstitial(engine::World& /*world*/, std::function<void()> callback) {
  if (AdsManager* ads = AdsManager::getInstance()) return ads->ShowInterstitial(std::move(callback), false);
  // Without a manager the callback runs before this returns, so callers must be ready for that.
  if (callback) callback();
}

void FrontendAds::SetLoadListener(engine::World& /*world*/, std::function<void(bool loaded)> listener) {
  if (AdsManager* ads = AdsManager::getInstance()) ads->setListener(listener, listener);
}

}  // namespace game
