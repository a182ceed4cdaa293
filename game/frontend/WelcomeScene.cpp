/*
 * Holds the splash until ads have reported or time runs out, then offers Continue. Start registers
 * checkAd as the load listener while Update counts the waiting time; whichever is satisfied first
 * calls BeginSplashEnd, which starts the SplashEnd coroutine. isContinue is the latch between the
 * two: once it is set, neither can end the splash again.
 */
#include "game/frontend/WelcomeScene.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Methods.h"
#include "engine/ui/Text.h"
#include "game/frontend/FrontendAds.h"
#include "game/frontend/LoadingScreen.h"
#include "platform/device/Tools.h"

namespace game {

void WelcomeScene::Start() {
  if (privacyDialog) privacyDialog->SetActive(false);
  if (engine::Transform* t = transform().Find("Loading")) {
    loading = t->gameObject().GetComponent<engine::Text>();
    t->gameObject().SetActive(true);
  }
  if (engine::Transform* t = transform().Find("Continue")) {
    btnContinue = t->gameObject().GetComponent<engine::Button>();
    engine::Ref<WelcomeScene> self(this);
    if (btnContinue) btnContinue->AddListener([self] {
      if (self) self->continueIntro();
    });
    t->gameObject().SetActive(false);
  }
  // The listener holds a Ref and tests it, so a report that comes after this object is gone does
  // nothing.
  engine::Ref<WelcomeScene> self(this);
  FrontendAds::SetLoadListener(world(), [self](bool loaded) {
    if (self) self->checkAd(loaded);
  });
}

// No success within the time-out: the splash ends without one.
void WelcomeScene::Update() {
  if (isContinue) return;
  waited_ += deltaTime();
  // The wait counts from the start of the scene and reports do not reset it. With the default of 1
  // s and the 2 s delay in SplashEnd, Continue shows after about 3 s.
  if (waited_ >= SplashTimeout) BeginSplashEnd();
}

void WelcomeScene::OnDestroy() { FrontendAds::SetLoadListener(world(), {}); }

void WelcomeScene::checkAd(bool loaded) {
  ++adCount;
  if (loaded) ++adLoaded;
  // A failure followed by a success ends the splash at the second report; a single success waits
  // for one more report, and two failures wait for a success, unless the time-out comes first.
  if (adCount >= 2 && adLoaded >= 1 && !isContinue) BeginSplashEnd();
}

void WelcomeScene::BeginSplashEnd() {
  if (isContinue) return;
  // Set before the coroutine starts, since SplashEnd waits first and Update would otherwise start
  // another one in the next frame.
  isContinue = true;
  StartCoroutine(SplashEnd());
}

engine::Task WelcomeScene::SplashEnd() {
  co_await engine::WaitSeconds(kSplashDelay);
  if (!platform::Tools::isPrivacyAgree(false) && privacyDialog) {
    privacyDialog->SetActive(true);
    engine::World* w = &world();
    if (engine::Transform* read = privacyDialog->transform().Find("bg/Content/privacy_btn"))
      if (auto* b = read->gameObject().GetComponent<engine::Button>())
        b->AddListener([w] { platform::Tools::getInstance().ShowPrivacyPath(*w, kPolicyPage); });
    engine::Ref<engine::GameObject> dialog = privacyDialog;
    if (engine::Transform* agree = privacyDialog->transform().Find("bg/Content/privacy_agree_btn"))
      if (auto* b = agree->gameObject().GetComponent<engine::Button>())
        b->AddListener([dialog] {
          platform::Tools::isPrivacyAgree(true);
          if (dialog) dialog->SetActive(false);
        });
  }
  if (loading) loading->gameObject().SetActive(false);
  if (btnContinue) btnContinue->gameObject().SetActive(true);
  // The splash is over, so later load reports are no longer counted.
  FrontendAds::SetLoadListener(world(), {});
}

void WelcomeScene::continueIntro() { LoadingScreen::Load(world(), "main", LoadingScreen::Mode::SLOW, ""); }

ENGINE_REGISTER_COMPONENT(WelcomeScene, [](engine::Fields<WelcomeScene>& f) {
  f.NeedsScene("main");
  f.Add("privacyDialog", &WelcomeScene::privacyDialog);
  f.Add("SplashTimeout", &WelcomeScene::SplashTimeout);
  f.NeedsObject("Loading").NeedsObject("Continue");
  f.NeedsResource(LoadingScreen::kResource).NeedsResource("UI/PolicyDialog");
});
ENGINE_REGISTER_METHOD(WelcomeScene, continueIntro);

}  // namespace game
