#pragma once
// Grandpa's bad ending: the camera backs away down the path, Grandpa shoves
// it, whistles up his dogs, and they finish the player.

#include "game/opponents/CameraDrive.h"

namespace game {

class chapter1grandpa1 : public CameraDrive {
 public:
  int StateDestroy = 0;
  int StateSvist = 0;
  int StateAnimGrandPa = 0;

  chapter1grandpa1();
  void Start() override;
  void Update() override;

 private:
  void PhaseAction();
};

}  // namespace game
