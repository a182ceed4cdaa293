#pragma once
// The game-mode screen "pregame": four mode buttons with check pictures and
// a description, and START on to the chapter select.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class pregame : public engine::Behaviour {
 public:
  std::string ImgCheck = "check";
  std::string ImgUnCheck = "box";
  bool ClickStart = false;

  void Start() override;
  void Update() override;

  void SelectGhost();
  void SelectEasy();
  void SelectClassic();
  void SelectHard();
  void StartGame();
  // Unmarks every mode button, then marks the one named `CheckName`.
  void AllUnCheck(const std::string& CheckName);

 private:
  void Select(const char* button, int mode, const std::string& description);
  void SetPicture(const std::string& button, const std::string& picture);
};

}  // namespace game
