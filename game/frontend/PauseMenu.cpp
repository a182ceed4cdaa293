/*
 * Opens and closes the pause menu and freezes the level in between. Update watches for the opening
 * keys while the menu is closed, LateUpdate keeps track of the pointer lock, and Hold does the
 * freezing: with true it stores the state it is about to change, with false it puts time scale and
 * pause flag back. A Hold(true) therefore needs its Hold(false), from Resume or, if the object
 * goes first, from OnDestroy.
 */
#include "game/frontend/PauseMenu.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Methods.h"
#include "engine/ui/NavigationGroup.h"
#include "game/frontend/IcoSetup.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MenuWidgets.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/WorldActions.h"

namespace game {

void PauseMenu::Start() {
  if (Panel) Panel->SetActive(false);
}

void PauseMenu::Update() {
  auto& input = world().GetSystem<engine::InputSystem>();
  auto& events = engine::EventSystem::Get(world());
  const bool start = input.GetGamepadButtonDown(engine::GamepadButton::Start);
  if (open_) {
    // The gamepad's Start closes what it opened (Escape and B go through the Resume button).
    engine::NavigationGroup* top = events.TopGroup();
    // Start resumes only when the menu's own panel is the top group; with another group over it,
    // the press does nothing here.
    if (start && Panel && top && &top->gameObject() == Panel.Get()) Resume();
    return;
  }
  if (leaving_ || closedFrame_ == world().time().frameCount) return;
  if ((input.GetKeyDown(engine::Key::Escape) || start) && !events.TopGroup()) Open();
}

// Escape frees the pointer before the menu sees it: remember how it was.
void PauseMenu::LateUpdate() {
  if (!open_) lockedBefore_ = world().GetSystem<engine::InputSystem>().pointerLocked();
}

// Stops or restarts everything that runs in game time.
void PauseMenu::Hold(bool hold) {
  auto& input = world().GetSystem<engine::InputSystem>();
  engine::Time& time = world().time();
  if (hold) {
    wasLocked_ = lockedBefore_ || input.pointerLocked();
    wasPaused_ = VariblesGlobal::PauseGame;
    // A scale of zero is not stored, since Resume would then leave the game stopped; 1 takes its
    // place.
    timeScale_ = time.timeScale > 0.0f ? time.timeScale : 1.0f;
    time.timeScale = 0.0f;
    VariblesGlobal::PauseGame = true;
    input.SetPointerLocked(false);
  } else {
    time.timeScale = timeScale_;
    VariblesGlobal::PauseGame = wasPaused_;
  }
  input.SetWorldInput(!hold);
  if (auto* audio = world().FindSystem<engine::AudioSystem>()) audio->voices().SetPaused(hold);
}

void PauseMenu::Open() {
  if (open_) return;
  open_ = true;
  Hold(true);
  if (Panel) Panel->SetActive(true);
}

void PauseMenu::Resume() {
  if (!open_) return;
  open_ = false;
  closedFrame_ = world().time().frameCount;
  if (Panel) Panel->SetActive(false);
  Hold(false);
  if (wasLocked_) world().GetSystem<engine::InputSystem>().SetPointerLocked(true);
}

void PauseMenu::Settings() { CreateUnderCanvas(*this, IcoSetup::kPanel, "PanelSetup"); }

// The level stays still behind the loading screen until the main menu replaces it.
void PauseMenu::MainMenu() {
  // open_ stays true, so the level remains held until OnDestroy lifts it; leaving_ stops the menu
  // from opening again if it is resumed meanwhile.
  leaving_ = true;
  ShowLoadingOverlay(*this);
  LoadingScreen::Load(world(), "main", LoadingScreen::Mode::SLOW, "");
}

void PauseMenu::Quit() { world().Quit(0); }

void PauseMenu::OnDestroy() {
  // Time scale and pause flag live outside this object, so an open menu that is destroyed must
  // undo them or they would stay stopped after it. The pointer is not locked again here; Resume
  // does that.
  if (open_) Hold(false);
  open_ = false;
}

ENGINE_REGISTER_COMPONENT(PauseMenu, [](engine::Fields<PauseMenu>& f) {
  f.NeedsScene("main");
  f.Add("Panel", &PauseMenu::Panel);
  f.NeedsObject("Canvas").NeedsResource(IcoSetup::kPanel).NeedsResource("UI/PanelLoad");
});
ENGINE_REGISTER_METHOD(PauseMenu, Resume);
ENGINE_REGISTER_METHOD(PauseMenu, Settings);
ENGINE_REGISTER_METHOD(PauseMenu, MainMenu);
ENGINE_REGISTER_METHOD(PauseMenu, Quit);

}  // namespace game
