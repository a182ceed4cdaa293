#pragma once
// Demo: writes a log line whenever something enters or leaves this object's
// trigger volume.

#include "engine/core/Behaviour.h"

namespace samples {

class TriggerLogger : public engine::Behaviour {
 public:
  int enters = 0;
  int exits = 0;

  void OnTriggerEnter(engine::GameObject& other) override;
  void OnTriggerExit(engine::GameObject& other) override;
};

}  // namespace samples
