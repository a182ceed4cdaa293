#pragma once
// The energy-drink button: a tap drinks a can (60 s of effect, counted down by
// the hand) unless a drink is still working; the last can removes the button.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class IcoBankaEnergy : public engine::Behaviour {
 public:
  static constexpr float kDrinkSeconds = 60.0f;

  engine::Ref<engine::GameObject> TextBankaEnergy;  // shows the number of cans

  void Start() override;
  void StartEnergy();

 private:
  void ShowCount();
};

}  // namespace game
