#pragma once
// The hint box: shows VariblesGlobal::infoboxText in its text widget
// "infoboxText" and removes its object after TimeLeft seconds.

#include "engine/core/Behaviour.h"

namespace game {

class infoboxText : public engine::Behaviour {
 public:
  float TimeLeft = 5.0f;

  void Awake() override;
  void Update() override;
};

}  // namespace game
