#pragma once
// The character viewer: one of Ridora, Grandpa and the dog is shown at a
// time; buttons switch the model or go back to the main menu.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class ChInfoMain : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Ma;
  engine::Ref<engine::GameObject> Pa;
  engine::Ref<engine::GameObject> Dog;
  engine::Ref<engine::GameObject> Son;  // no model is wired for the fourth button
  // Shown on the empty turntable of the fourth button ("Coming soon").
  engine::Ref<engine::GameObject> SonCaption;

  void Start() override;

  void SelectMa();
  void SelectPa();
  void SelectDog();
  // The fourth character has no model: every model is hidden and the
  // caption says it is still to come.
  void SelectSon();
  // Hides the three models and the caption.
  void HideAll();
  void BackMenu();

 private:
  static void Show(engine::Ref<engine::GameObject>& model);
};

}  // namespace game
