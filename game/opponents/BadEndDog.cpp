/*
 * Sends the dog off once: Update polls the shared release flag and steps Action from 0 through 1
 * to 2.
 */
#include "game/opponents/BadEndDog.h"

#include "engine/core/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/AnimationSwitch.h"
#include "game/state/VariblesGlobal.h"

namespace game {

void BadEndDog::Start() {
  sceneName = world().activeSceneName();
  navMeshAgent = GetComponent<engine::NavMeshAgent>();
  if (navMeshAgent) navMeshAgent->speed = StartSpeed();
  Show("isWalking2");
}

void BadEndDog::Update() {
  if (VariblesGlobal::BadEndDog1 == 1 && Action == 0) Action = 1;
  // Runs in the same frame as the release. Action goes to 2 first, so the target's position is
  // read once and the dog does not follow it afterwards.
  if (Action == 1) {
    Action = 2;
    engine::GameObject* target = Find("GrandPa1");
    if (target && navMeshAgent) navMeshAgent->SetDestination(target->transform().position());
  }
  AfterRelease();
}

void BadEndDog::Show(const std::string& animation) {
  AnimationSwitch::Show(gameObject().GetComponentInChildren<engine::Animator>(true), AnimT2,
                        AnimationSwitch::DogBools(), animation);
}

}  // namespace game
