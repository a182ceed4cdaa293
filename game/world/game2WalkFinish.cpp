/*
 * Plays the walking ending: Start checks the route, sends the agent to its goal and finds the
 * camera objects; Update moves the look target and turns the camera to it. While State1 is 0 the
 * sweep runs; once State2 is 0 the target copies the car's position.
 */
#include "game/world/game2WalkFinish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void game2WalkFinish::Start() {
  if (VariblesGlobal::game2_Final != 1) {
    Destroy(&gameObject());
    return;
  }
  navMeshAgent = GetComponent<engine::NavMeshAgent>();
  if (engine::GameObject* goal = Find("SphereWalk"))
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(goal->transform().position());
  CameraLookWalk = Find("CameraLookWalk");
  CameraWalk = Find("CameraWalk");
  CopCar = Find("CopCar");
  // The sweep starts from the target's place in the scene.
  if (engine::GameObject* look = CameraLookWalk.Get()) {
    CamX1 = look->transform().position().x;
    CamY1 = look->transform().position().y;
  }
}

void game2WalkFinish::Update() {
  // Update may still run after Start has asked for destruction.
  if (gameObject().destroyPending()) return;
  engine::GameObject* look = CameraLookWalk.Get();
  if (!look) return;
  if (State1 == 0) Swing(deltaTime());
  if (State2 == 0 && CopCar) look->transform().SetPosition(CopCar->transform().position());
  if (engine::GameObject* camera = CameraWalk.Get()) camera->transform().LookAt(look->transform());
}

// 2 s of sweeping: 30 m/s sideways and 1 m/s up; then the gaze follows the police car.
void game2WalkFinish::Swing(float dt) {
  // The timer drops before the test, so the frame that reaches zero skips the sweep; State2
  // becomes 0 and Update puts the target on the car in that same frame.
  Timer1 -= dt;
  if (Timer1 > 0.0f) {
    CamX1 -= 30.0f * dt;
    CamY1 += 1.0f * dt;
    engine::Transform& look = CameraLookWalk->transform();
    look.SetPosition({CamX1, CamY1, look.position().z});
    return;
  }
  State1 = 1;
  State2 = 0;
}

ENGINE_REGISTER_COMPONENT(game2WalkFinish, [](engine::Fields<game2WalkFinish>& f) {
  f.Add("navMeshAgent", &game2WalkFinish::navMeshAgent);
  f.Add("CameraLookWalk", &game2WalkFinish::CameraLookWalk);
  f.Add("CameraWalk", &game2WalkFinish::CameraWalk);
  f.Add("CopCar", &game2WalkFinish::CopCar);
  f.Add("Timer1", &game2WalkFinish::Timer1);
  f.Add("CamX1", &game2WalkFinish::CamX1);
  f.Add("CamY1", &game2WalkFinish::CamY1);
  f.Add("State1", &game2WalkFinish::State1);
  f.Add("State2", &game2WalkFinish::State2);
  f.NeedsObject("SphereWalk").NeedsObject("CameraLookWalk").NeedsObject("CameraWalk").NeedsObject("CopCar");
});

}  // namespace game
