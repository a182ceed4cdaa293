#pragma once
// The chapter-2 ending screen: the first panel at 18 s (the music then fades),
// the second at 28 s, and the main-menu and rating buttons.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Game2FinishPromo : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel1;
  engine::Ref<engine::GameObject> Panel2;
  float Timer1 = 18.0f;
  float Timer2 = 28.0f;
  int State = 0;

  void Start() override;
  void Update() override;

  void ButtonMainMenu();
  void RateGame();

 private:
  void FadeMusic(float amount) const;
};

}  // namespace game
