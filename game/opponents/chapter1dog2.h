#pragma once
// The lead dog of Grandpa's bad ending: runs to him when released, then
// lunges at the player and ends the scene with the death panel.

#include "game/opponents/BadEndDog.h"

namespace game {

class chapter1dog2 : public BadEndDog {
 public:
  static constexpr float kLungeSpeed = 11.0f;

  float Timer2 = 0.7f;

  chapter1dog2() { Timer1 = 5.0f; }

 protected:
  float StartSpeed() const override { return 1.5f; }
  void AfterRelease() override;
};

}  // namespace game
