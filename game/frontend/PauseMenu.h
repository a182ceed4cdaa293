#pragma once
// The pause menu of a level: Escape (or the gamepad's Start) opens it when no
// other menu is open. While it is open the game stands still: game time stops
// (opponents, timers, physics), the opponents' pause flag is up, every sound
// holds, the pointer is free and taps reach only the menu. Resume puts all of
// it back as it was; Settings opens the settings panel over it; Main menu
// goes to "main" through the loading screen; Quit ends the program.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class PauseMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel;  // the menu itself, hidden until opened

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Open();
  void Resume();
  void Settings();
  void MainMenu();
  void Quit();

  bool isOpen() const { return open_; }

 private:
  void Hold(bool hold);
  bool open_ = false;
  bool wasLocked_ = false;
  bool wasPaused_ = false;
  float timeScale_ = 1.0f;
  bool leaving_ = false;
  bool lockedBefore_ = false;  // the pointer lock at the end of the last frame
  long closedFrame_ = -1;      // the Escape that resumes does not open it again
};

}  // namespace game
