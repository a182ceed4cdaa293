#pragma once
// Under the chapter-2 bridge: a player who falls in is put back at the spawn point.

#include "engine/core/Object.h"
#include "game/opponents/TriggerZone.h"

namespace game {

class game2MostDeathTtrigger : public TriggerZone {
 public:
  engine::Ref<engine::GameObject> Player;
  float Timer = 0.0f;

  void Start() override;
  void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
