#pragma once
// The main menu "main": captions, version line, the panels it opens, the
// background pictures it moves into place, and its buttons.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class StartUiMain : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel2;
  engine::Ref<engine::GameObject> PanelAchievements;
  engine::Ref<engine::GameObject> PanelLanguage;
  engine::Ref<engine::GameObject> imgMa;
  engine::Ref<engine::GameObject> imgPa;
  engine::Ref<engine::GameObject> GermanDog;

  void Start() override;

  void loadscnes1();
  void StartGame();
  void ShowPolicy();
  void RateGame();
  void ExitApp();
  void infoCharacters();
  void ShowAchivments();
  void HideAchivements();
  void ShowLanguagePanel();

  // The version line: "ver. " followed by the application's version.
  static std::string VersionLine();

 private:
  void MovePictures();
};

}  // namespace game
