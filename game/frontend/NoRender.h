#pragma once
// Hides its object's mesh; the object keeps colliding and triggering.

#include "engine/core/Behaviour.h"

namespace game {

class NoRender : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
