/*
 * Runs a scene change as a chain: StartLoading shows the screen and starts SimulatedProgress,
 * whose interstitial callback calls continueAfterAds, which starts RealLoad. The bar follows a
 * made-up progress first and the real one later. Loads may overlap, so running_ counts them and
 * the screen hides when the count is back at zero.
 */
#include "game/frontend/LoadingScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/FrontendAds.h"

namespace game {

namespace {
[[maybe_unused]] const bool kReset =
    engine::ProcessState::RegisterReset("LoadingScreen", [] { LoadingScreen::instance = nullptr; });
}  // namespace

// Creation: the first screen stays for the whole run; a later one removes itself.
void LoadingScreen::Awake() {
  if (instance && instance.Get() != this) {
    gameObject().SetActive(false);
    Destroy(&gameObject());
    return;
  }
  world().DontDestroyOnLoad(&gameObject());
  // Set only after the duplicate check, so a second screen never replaces the live one.
  instance = this;
  gameObject().SetActive(false);
}

bool LoadingScreen::Load(engine::World& world, const std::string& sceneToLoad, Mode mode,
                         const std::string& unloadCurrent) {
  LoadingScreen* screen = getInstance();
  if (!screen) {
    // Awake leaves a new screen inactive; StartLoading below switches it on.
    if (engine::GameObject* made = world.Instantiate(kResource)) screen = made->GetComponent<LoadingScreen>();
    if (!screen) {
      engine::Log::Error(std::string("Cannot change to \"") + sceneToLoad + "\": the loading screen " + kResource +
                         " is missing or broken. Run ridora-content-check.");
      return false;
    }
  }
  screen->StartLoading(sceneToLoad, mode, unloadCurrent);
  return true;
}

void LoadingScreen::StartLoading(const std::string& sceneToLoad, Mode mode, const std::string& unloadCurrent) {
  // The object has to be active before the coroutine starts, because hiding it stops its
  // coroutines.
  gameObject().SetActive(true);
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->sortingOrder = kCanvasOrder;
  FrontendAds::ShowMRec(world(), true, kAdOffset);
  ++running_;
  StartCoroutine(SimulatedProgress(sceneToLoad, unloadCurrent, mode));
}

float LoadingScreen::BarRightOffset(float progress) {
  // Progress 0 gives 1100, 0.8 gives about 220, and 1 gives 0, which is raised to 8.
  return std::clamp((1.0f - progress) * kBarScale, kBarMin, kBarMax);
}

void LoadingScreen::SetBarRightOffset(float right) {
  if (engine::RectTransform* bar = loadingBar.Get()) bar->SetOffsetMax({-right, bar->offsetMax().y});
}

// The strings are taken by value because the coroutine outlives the caller's arguments.
engine::Task LoadingScreen::SimulatedProgress(std::string sceneToLoad, std::string unloadCurrent, Mode mode) {
  float p = 0.0f;
  while (p < kSimulatedEnd) {
    SetBarRightOffset(BarRightOffset(p));
    const float wait = mode == Mode::FAST ? kFastWait : random().Range(kSlowWaitMin, kSlowWaitMax);
    co_await engine::WaitRealSeconds(wait);
    // The last step can carry p past 0.8, to just under 0.9 at most.
    p += random().Range(kStepMin, kStepMax);
  }
  engine::Ref<LoadingScreen> self(this);
  FrontendAds::ShowInterstitial(world(), [self, sceneToLoad, unloadCurrent, p] {
    if (self) self->continueAfterAds(sceneToLoad, unloadCurrent, p);
  });
}

void LoadingScreen::continueAfterAds(const std::string& sceneToLoad, const std::string& /*unloadCurrent*/,
                                     float progress) {
  engine::Log::Info("Continue");
  StartCoroutine(RealLoad(sceneToLoad, progress));
}

engine::Task LoadingScreen::RealLoad(std::string sceneToLoad, float progress) {
  auto op = world().LoadSceneAsync(sceneToLoad);
  // Holds the new scene back until the bar phase is over and the ad rectangle is hidden.
  op->allowSceneActivation = false;
  while (op->progress() < kRealLoadReady) {
    if (op->isDone()) {
      // The scene could not be read (the world logged why): stay where we are
      // rather than keep the screen up for ever.
      FrontendAds::ShowMRec(world(), false, kAdOffset);
      if (--running_ <= 0) gameObject().SetActive(false);
      co_return;
    }
    // The larger value keeps the bar from jumping back: after a simulated 0.85, a real 0.3 still
    // shows 0.85.
    SetBarRightOffset(BarRightOffset(std::max(progress, op->progress())));
    co_await engine::NextFrame();
  }
  FrontendAds::ShowMRec(world(), false, kAdOffset);
  op->allowSceneActivation = true;
  // The screen survives the scene switch, so this wait goes on and covers the first second of the
  // new scene.
  co_await engine::WaitRealSeconds(kSwitchDelay);
  // Hidden once the last loading under way is over (hiding stops every one still running).
  running_ = std::max(0, running_ - 1);
  if (running_ == 0) gameObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(LoadingScreen, [](engine::Fields<LoadingScreen>& f) {
  f.Add("loadingBar", &LoadingScreen::loadingBar);
});

}  // namespace game
