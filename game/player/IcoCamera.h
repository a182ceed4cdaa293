#pragma once
// The camera warning icon: its square side pulses between 140 and 180 at
// about 70 units a second.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class IcoCamera : public engine::Behaviour {
 public:
  float Size = 140.0f;
  float SizePlus = 0.0f;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace game
