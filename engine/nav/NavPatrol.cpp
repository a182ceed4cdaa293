/*
 * Drives a NavMeshAgent around a list of points. Update alternates between two phases told apart
 * by walking_: waiting for the agent to arrive, and counting down waitLeft_ before moving to the
 * next point.
 */
#include "engine/nav/NavPatrol.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

void NavPatrol::Start() {
  agent_ = GetComponent<NavMeshAgent>();
  if (!agent_) {
    Log::Warn("NavPatrol on '" + name() + "' needs a NavMeshAgent on the same object; it does nothing.");
    return;
  }
  GoToCurrent();
}

void NavPatrol::GoToCurrent() {
  walking_ = false;
  if (points.empty()) return;
  GameObject* point = points[current_ % points.size()].Get();
  // An empty reference or a refused destination leaves walking_ false, so Update goes on to the
  // following point once the wait has run out.
  if (point) walking_ = agent_->SetDestination(point->transform().position());
}

void NavPatrol::Update() {
  if (!agent_ || points.empty()) return;
  if (walking_) {
    // The margin keeps rounding from hiding an arrival: a stopping distance of 0 gives 0.1. The
    // agent must also have nearly stopped.
    const float near = std::max(agent_->stoppingDistance, 0.05f) + 0.05f;
    if (agent_->remainingDistance() > near || agent_->velocity().Length() > 0.05f) return;
    walking_ = false;
    ++arrivals_;
    GameObject* point = points[current_ % points.size()].Get();
    char text[256];
    std::snprintf(text, sizeof text, "NavPatrol: '%s' arrived at '%s' (arrival %d, t=%.2f s)", name().c_str(),
                  point ? point->name().c_str() : "?", arrivals_, static_cast<double>(time().time));
    Log::Info(text);
    waitLeft_ = waitSeconds;
    return;
  }
  waitLeft_ -= deltaTime();
  if (waitLeft_ > 0.0f) return;
  current_ = (current_ + 1) % points.size();
  GoToCurrent();
}

ENGINE_REGISTER_COMPONENT(NavPatrol, [](Fields<NavPatrol>& f) {
  f.Add("points", &NavPatrol::points);
  f.Add("waitSeconds", &NavPatrol::waitSeconds);
});

}  // namespace engine
