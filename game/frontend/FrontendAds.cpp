#include "game/frontend/FrontendAds.h"

namespace game {

void FrontendAds::ShowMRec(engine::World& /*world*/, bool /*show*/, int /*offsetY*/) {}

void FrontendAds::ShowInterstitial(engine::World& /*world*/, std::function<void()> callback) {
  if (callback) callback();
}

void FrontendAds::SetLoadListener(engine::World& /*world*/, std::function<void(bool loaded)> /*listener*/) {}

}  // namespace game
