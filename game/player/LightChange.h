#pragma once
// A light that pulses between grey and black over 8 s: black within the first
// second, black for six, grey again during the last second.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
}

namespace game {

class LightChange : public engine::Behaviour {
 public:
  engine::Color lerpedColor = engine::Color::White();

  // The colour at `seconds` since the start.
  static engine::Color ColorAt(float seconds);

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Light> light_;
};

}  // namespace game
