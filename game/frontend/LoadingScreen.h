#pragma once
// The one loading screen every front-end scene change goes through. It lives
// on a canvas that survives scene changes: a simulated progress phase fills
// its bar, the interstitial step of the ad manager follows, then the target
// scene is read in the background and switched to.
//
// The first scene carries the screen; a run started past it (--scene) gets
// one made from its resource on first use (Load).

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class LoadingScreen : public engine::Behaviour {
 public:
  enum class Mode : std::int32_t { SLOW = 0, FAST = 1 };

  static constexpr const char* kResource = "UI/LoadingScreen";
  static constexpr float kBarScale = 1100.0f;
  static constexpr float kBarMin = 8.0f;
  static constexpr float kBarMax = 1100.0f;
  static constexpr float kSimulatedEnd = 0.8f;
  static constexpr float kStepMin = 0.01f;
  static constexpr float kStepMax = 0.1f;
  static constexpr float kFastWait = 0.1f;
  static constexpr float kSlowWaitMin = 0.1f;
  static constexpr float kSlowWaitMax = 1.5f;
  static constexpr float kRealLoadReady = 0.9f;
  static constexpr float kSwitchDelay = 1.0f;
  static constexpr int kCanvasOrder = 10;
  static constexpr int kAdOffset = 300;

  engine::Ref<engine::RectTransform> loadingBar;

  // The one live loading screen.
  static inline engine::Ref<LoadingScreen> instance;
  static LoadingScreen* getInstance() { return instance.Get(); }

  // Starts a loading on the live screen, making one from kResource when the
  // run has none. False (and an error in the log) when none can be made.
  static bool Load(engine::World& world, const std::string& sceneToLoad, Mode mode,
                   const std::string& unloadCurrent = "");

  void StartLoading(const std::string& sceneToLoad, Mode mode, const std::string& unloadCurrent);
  // The interstitial step is over: the real load starts.
  void continueAfterAds(const std::string& sceneToLoad, const std::string& unloadCurrent, float progress);
  void SetBarRightOffset(float right);
  // R for a progress p: (1 - p) x 1100, kept within 8 ... 1100.
  static float BarRightOffset(float progress);

  // Loadings started and not yet hidden again.
  int runningLoads() const { return running_; }

  void Awake() override;

 private:
  engine::Task SimulatedProgress(std::string sceneToLoad, std::string unloadCurrent, Mode mode);
  engine::Task RealLoad(std::string sceneToLoad, float progress);
  int running_ = 0;
};

}  // namespace game
