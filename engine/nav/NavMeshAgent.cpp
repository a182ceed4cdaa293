/*
 * Passes agent commands on to the world's NavigationSystem, which does the work and writes the
 * private state back through friendship. Activation adds the agent there, and deactivation or
 * removal takes it out. Commands use GetSystem, while remainingDistance and the teardown path use
 * FindSystem and accept that there is no system.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

bool NavMeshAgent::SetDestination(Vec3 target) {
  return world().GetSystem<NavigationSystem>().SetAgentDestination(*this, target);
}

void NavMeshAgent::SetStopped(bool stopped) { world().GetSystem<NavigationSystem>().SetAgentStopped(*this, stopped); }

void NavMeshAgent::ResetPath() { world().GetSystem<NavigationSystem>().ResetAgentPath(*this); }

bool NavMeshAgent::Warp(Vec3 position) { return world().GetSystem<NavigationSystem>().WarpAgent(*this, position); }

float NavMeshAgent::remainingDistance() const {
  auto* nav = world().FindSystem<NavigationSystem>();
  return nav ? nav->AgentRemainingDistance(*this) : 0.0f;
}

void NavMeshAgent::OnBecameActive() { world().GetSystem<NavigationSystem>().AddAgent(*this); }

void NavMeshAgent::OnBecameInactive() {
  if (auto* nav = world().FindSystem<NavigationSystem>()) nav->RemoveAgent(*this);
}

// Takes the same path as deactivation, so a removed component does not stay known to the
// navigation system.
void NavMeshAgent::OnRemoved() { OnBecameInactive(); }

// The strings are the names content uses, so renaming a member must leave its string as it is.
ENGINE_REGISTER_COMPONENT(NavMeshAgent, [](Fields<NavMeshAgent>& f) {
  f.Add("speed", &NavMeshAgent::speed);
  f.Add("acceleration", &NavMeshAgent::acceleration);
  f.Add("angularSpeed", &NavMeshAgent::angularSpeed);
  f.Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
  f.Add("radius", &NavMeshAgent::radius);
  f.Add("height", &NavMeshAgent::height);
  f.Add("baseOffset", &NavMeshAgent::baseOffset);
  f.Add("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance);
  f.Add("updateRotation", &NavMeshAgent::updateRotation);
});

}  // namespace engine
