#pragma once
// An invisible volume that gives the player a one-time hint on first entry
// and then removes itself (also when another message was on screen and the
// hint had to be dropped). Anything but the player passes through unnoticed.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class HintVolume : public engine::Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter(engine::GameObject& other) override;

 protected:
  virtual const std::string& Message() const = 0;
};

}  // namespace game
