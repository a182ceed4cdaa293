#pragma once
// Viewer behaviour: shows one child of a target object at a time (the hand's
// item models, say), `secondsEach` each, and sets the animator parameter that
// goes with each child if one is listed.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"

namespace samples {

struct ChildPose {
  std::string child;
  std::string pose;
  static void Reflect(engine::Fields<ChildPose>& f);
};

class ChildCycler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> container;  // whose children are shown in turn
  std::vector<ChildPose> poses;
  float secondsEach = 1.5f;

  void Start() override;
  void Update() override;
  engine::GameObject* shown() const { return shown_.Get(); }

 private:
  void Show(size_t index);
  std::vector<engine::Ref<engine::GameObject>> children_;
  engine::Ref<engine::GameObject> shown_;
  size_t index_ = 0;
  float timer_ = 0;
};

}  // namespace samples
