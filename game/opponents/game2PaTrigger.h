#pragma once
// Chapter 2: once an opponent's body ("Bot") reaches this volume, the dog stops
// trailing Grandpa and patrols its guard points. It works once and removes itself.

#include "game/opponents/TriggerZone.h"

namespace game {

class game2PaTrigger : public TriggerZone {
 public:
  void OnTriggerEnter(engine::GameObject& other) override { Reached(other); }
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Reached(const engine::GameObject& other);
};

}  // namespace game
