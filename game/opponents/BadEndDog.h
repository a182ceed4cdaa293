#pragma once
// One of Grandpa's dogs in his bad ending: waits until it is released
// (VariblesGlobal::BadEndDog1), then runs to "GrandPa1".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class BadEndDog : public engine::Behaviour {
 public:
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  std::string AnimT2;
  std::string sceneName;
  int Action = 0;
  float Timer1 = 4.0f;

  void Start() override;
  void Update() override;

 protected:
  // Agent speed at start.
  virtual float StartSpeed() const { return 1.0f; }
  // What a dog does after setting off (the lead dog attacks).
  virtual void AfterRelease() {}
  void Show(const std::string& animation);
};

}  // namespace game
