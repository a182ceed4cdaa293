#pragma once
// The broken car of chapter 1. Tapped with a wheel or the petrol can it
// mounts them; then it names the first thing still missing (wheels, petrol,
// key). With everything mounted, a tap holding the car key is the escape:
// progress and achievement are saved and the ending scene "final" loads.

#include "engine/core/Object.h"
#include "game/world/Tappable.h"

namespace game {

class ActionCar : public Tappable {
 public:
  std::string_view PromptKey() const override { return "car"; }
  static constexpr int kWheelsNeeded = 2;

  engine::Ref<engine::GameObject> NormalCar1_FrontLeftWheel;
  engine::Ref<engine::GameObject> NormalCar1_FrontRightWheel;

  ActionCar() : Tappable(TapRule{5.0f}) {}

  void Start() override;
  void TakeObject();
  void SoundComplete();

 protected:
  void OnTap() override { TakeObject(); }

 private:
  void MountHeldPart();
  void Escape();
};

}  // namespace game
