#pragma once
// Demo: writes a log line whenever something enters or leaves this object's
// trigger volume.

#include "engine/core/Behaviour.h"

namespace engine {

class TriggerLogger : public Behaviour {
 public:
  int enters = 0;
  int exits = 0;

  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;
};

}  // namespace engine
