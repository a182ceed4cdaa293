#pragma once
// A camera-watched zone without a cable: while Grandpa is at his post, entering it shows the camera icon and calls him.

#include "game/opponents/TriggerZone.h"

namespace game {

class Zone2 : public TriggerZone {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
