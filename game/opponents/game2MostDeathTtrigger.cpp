#include "game/opponents/game2MostDeathTtrigger.h"

#include "engine/core/Reflection.h"
#include "game/opponents/Opponent.h"

namespace game {

void game2MostDeathTtrigger::Start() {
  TriggerZone::Start();
  Player = Find("FPSController");
}

void game2MostDeathTtrigger::OnTriggerEnter(engine::GameObject& other) {
  if (!IsPlayer(other)) return;
  // The body that fell in is the one put back, even if the player was not found at start.
  engine::GameObject* player = Player ? Player.Get() : &other;
  Opponent::RespawnPlayer(world(), player);
}

ENGINE_REGISTER_COMPONENT(game2MostDeathTtrigger, [](engine::Fields<game2MostDeathTtrigger>& f) {
  f.Add("Player", &game2MostDeathTtrigger::Player);
  f.Add("Timer", &game2MostDeathTtrigger::Timer);
  f.NeedsObject("FPSController").NeedsObject("SpawnPoint");
});

}  // namespace game
