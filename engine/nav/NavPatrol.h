#pragma once
// Demo behaviour: walks its NavMeshAgent from point to point in a loop,
// waiting a moment at each, and logs every arrival.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class NavMeshAgent;

class NavPatrol : public Behaviour {
 public:
  std::vector<Ref<GameObject>> points;  // visited in order, then again from the first
  float waitSeconds = 1.0f;

  int arrivals() const { return arrivals_; }

  void Start() override;
  void Update() override;

 private:
  void GoToCurrent();

  NavMeshAgent* agent_ = nullptr;
  size_t current_ = 0;
  float waitLeft_ = 0.0f;
  bool walking_ = false;
  int arrivals_ = 0;
};

}  // namespace engine
