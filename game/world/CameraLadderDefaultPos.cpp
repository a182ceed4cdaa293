/*
 * Plays the climb with a camera that rises and drifts until TimeLeft runs out, then moves the
 * player to tp_ladder and destroys its own object.
 */
#include "game/world/CameraLadderDefaultPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

namespace game {

void CameraLadderDefaultPos::Start() {
  TP_ladder = Find("tp_ladder");
  Player = Find("FPSController");
  Ypos = transform().position().y;
}

void CameraLadderDefaultPos::Update() {
  float dt = deltaTime();
  engine::Vec3 p = transform().position();
  if (p.y < kTopHeight) Ypos += kClimbSpeed * dt;
  // Xpos is added to the current x, so it acts as a growing step: from 0 with equal frames, the
  // moves are 1, 2, then 3 times kDrift * dt.
  Xpos += kDrift * dt;
  transform().SetPosition({p.x + Xpos, Ypos, p.z});

  TimeLeft -= dt;
  if (TimeLeft < 0.0f) PutPlayerOnTop();
}

void CameraLadderDefaultPos::PutPlayerOnTop() {
  if (Player && TP_ladder) {
    auto* controller = Player->GetComponent<engine::CharacterController>();
    // The controller is off only while the position jumps.
    if (controller) controller->SetEnabled(false);
    Player->transform().SetPosition(TP_ladder->transform().position());
    if (controller) controller->SetEnabled(true);
  }
  // Runs even if the player or tp_ladder was not found, so the camera still goes away.
  world().Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(CameraLadderDefaultPos, [](engine::Fields<CameraLadderDefaultPos>& f) {
  f.Add("Ypos", &CameraLadderDefaultPos::Ypos);
  f.Add("Xpos", &CameraLadderDefaultPos::Xpos);
  f.Add("TimeLeft", &CameraLadderDefaultPos::TimeLeft);
  f.NeedsObject("FPSController");
  f.NeedsObject("tp_ladder");
});

}  // namespace game
