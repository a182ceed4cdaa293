#pragma once
// The camera-watched zone of chapter 1: while Grandpa is at his post and the camera cable is still whole, entering it shows the camera icon and calls him.

#include "game/opponents/TriggerZone.h"

namespace game {

class Zone1 : public TriggerZone {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
