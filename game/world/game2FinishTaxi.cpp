/*
 * Moves an object along x from its own running coordinate, which Start takes from the scene; y and
 * z are read back each frame.
 */
#include "game/world/game2FinishTaxi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

void game2FinishTaxi::Start() { Xpos = transform().position().x; }

void game2FinishTaxi::Update() {
  Xpos += Speed * deltaTime();
  engine::Vec3 p = transform().position();
  transform().SetPosition({Xpos, p.y, p.z});
}

ENGINE_REGISTER_COMPONENT(game2FinishTaxi, [](engine::Fields<game2FinishTaxi>& f) {
  f.Add("Xpos", &game2FinishTaxi::Xpos);
  f.Add("Speed", &game2FinishTaxi::Speed);
});

}  // namespace game
