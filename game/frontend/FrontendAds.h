#pragma once
// The front end's calls into the ad manager, one place for each: the medium
// rectangle while the loading screen is up, the paced interstitial at the end
// of its simulated phase, and the welcome splash's ad-load listener.
//
// They go to the ad manager (AdsManager) of the first scene. While the game
// has none (a scene started directly), or ads are turned off, these are the
// no-ad path: nothing is shown, the interstitial step is over at once (its
// callback runs now) and no ad report ever arrives (the splash ends on its own
// time-out).

#include <functional>

namespace engine {
class World;
}

namespace game {

class FrontendAds {
 public:
  // AdsManager.ShowMRec(show, offsetY).
  static void ShowMRec(engine::World& world, bool show, int offsetY);
  // AdsManager.ShowInterstitial(callback, force = false): the callback runs
  // once, when the interstitial step is over.
  static void ShowInterstitial(engine::World& world, std::function<void()> callback);
  // AdsManager.setListener for the banner and interstitial loads (empty: none).
  static void SetLoadListener(engine::World& world, std::function<void(bool loaded)> listener);
};

}  // namespace game
