/*
 * Sends the canoe towards its goal and plays a timed camera move. Start looks up the scene objects
 * and takes the gaze's starting point; Update then runs three phases, each with its own timer and
 * state, where 0 means running. Each of the first two phases starts the next.
 */
#include "game/world/Game2Canoe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void Game2Canoe::Start() {
  if (VariblesGlobal::game2_Final != 0) {
    // The object can still be updated while its destruction is pending, which is why Update tests
    // for that first.
    Destroy(&gameObject());
    return;
  }
  navMeshAgent = GetComponent<engine::NavMeshAgent>();
  if (engine::GameObject* goal = Find("SphereCanoe"))
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(goal->transform().position());
  CameraCanoe = Find("CameraCanoe");
  CameraLookCanoe = Find("CameraLookCanoe");
  if (engine::GameObject* look = CameraLookCanoe.Get()) {
    // The sweep starts from the target's authored place, so moving the target in the scene shifts
    // the whole path.
    CamX1 = look->transform().position().x;
    CamY1 = look->transform().position().y;
  }
}

void Game2Canoe::Update() {
  if (gameObject().destroyPending() || !CameraLookCanoe) return;
  const float dt = deltaTime();
  // Phase 1: the gaze sweeps sideways and up for 4 s.
  if (State1 == 0) {
    Timer1 -= dt;
    if (Timer1 > 0.0f) {
      // Over 4 s this adds up to about 160 units towards negative x and 4 up.
      CamX1 -= 40.0f * dt;
      CamY1 += 1.0f * dt;
      MoveTarget();
    } else {
      State1 = 1;
      // The phases are separate tests, not a chain, so the next timer already loses this frame's
      // dt.
      State2 = 0;
    }
  }
  // Phase 2: it rests for 3 s.
  if (State2 == 0) {
    Timer2 -= dt;
    if (Timer2 < 0.0f) {
      State2 = 1;
      State3 = 0;
    }
  }
  // Phase 3: 3 s back and down; then it stays.
  if (State3 == 0) {
    Timer3 -= dt;
    if (Timer3 > 0.0f) {
      // About 144 units back and 6 down, so the gaze ends near 16 units short of its starting x
      // and 2 below its starting height.
      CamX1 += 48.0f * dt;
      CamY1 -= 2.0f * dt;
      MoveTarget();
    }
  }
  if (engine::GameObject* camera = CameraCanoe.Get()) camera->transform().LookAt(CameraLookCanoe->transform());
}

void Game2Canoe::MoveTarget() {
  engine::Transform& look = CameraLookCanoe->transform();
  look.SetPosition({CamX1, CamY1, look.position().z});
}

ENGINE_REGISTER_COMPONENT(Game2Canoe, [](engine::Fields<Game2Canoe>& f) {
  f.Add("navMeshAgent", &Game2Canoe::navMeshAgent);
  f.Add("CameraCanoe", &Game2Canoe::CameraCanoe);
  f.Add("CameraLookCanoe", &Game2Canoe::CameraLookCanoe);
  f.Add("Timer1", &Game2Canoe::Timer1);
  f.Add("Timer2", &Game2Canoe::Timer2);
  f.Add("Timer3", &Game2Canoe::Timer3);
  f.Add("CamX1", &Game2Canoe::CamX1);
  f.Add("CamY1", &Game2Canoe::CamY1);
  f.Add("State1", &Game2Canoe::State1);
  f.Add("State2", &Game2Canoe::State2);
  f.Add("State3", &Game2Canoe::State3);
  f.NeedsObject("SphereCanoe").NeedsObject("CameraCanoe").NeedsObject("CameraLookCanoe");
});

}  // namespace game
