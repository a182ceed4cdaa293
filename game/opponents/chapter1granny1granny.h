#pragma once
// Ridora in her bad ending: turns towards the player and strikes when the
// camera drive says so.

#include "game/opponents/BadEndFigure.h"

namespace game {

class chapter1granny1granny : public BadEndFigure {
 public:
  // Set by the camera drive: 1 = strike.
  static inline int Action = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
