#pragma once
// The first scene: a splash with "Loading" while the ad manager loads its
// first ads, the privacy consent on the first start only, then Continue,
// which goes to the main menu through the loading screen.
//
// The splash ends 2 s after two ad-load reports with one success. When no
// success comes (no ad manager, no network, nothing to show), it ends after
// SplashTimeout seconds of waiting all the same.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class WelcomeScene : public engine::Behaviour {
 public:
  static constexpr float kSplashDelay = 2.0f;
  static constexpr const char* kPolicyPage = "/text_privacy.html";

  engine::Ref<engine::GameObject> privacyDialog;
  engine::Ref<engine::Text> loading;
  engine::Ref<engine::Button> btnContinue;
  int adCount = 0;
  int adLoaded = 0;
  bool isContinue = false;
  // Seconds the splash waits for ad reports before it ends without them.
  float SplashTimeout = 1.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Ad-load report (every banner and interstitial load that ends).
  void checkAd(bool loaded);
  // The Continue button.
  void continueIntro();

 private:
  void BeginSplashEnd();
  engine::Task SplashEnd();
  float waited_ = 0.0f;
};

}  // namespace game
