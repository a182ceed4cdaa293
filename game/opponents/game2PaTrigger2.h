#pragma once
// A watched spot of chapter 2: while Grandpa is at his post, entering it calls him (no icon).

#include "game/opponents/TriggerZone.h"

namespace game {

class game2PaTrigger2 : public TriggerZone {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
