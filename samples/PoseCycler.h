#pragma once
// Viewer behaviour: shows each of a list of animator parameters in turn (one
// true at a time), `secondsPerPose` each, and optionally walks its object
// round a small circle so walk cycles play.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}  // namespace engine

namespace samples {

class PoseCycler : public engine::Behaviour {
 public:
  std::vector<std::string> poses;
  std::vector<std::string> movingPoses;  // poses shown walking round the circle
  float secondsPerPose = 2.5f;
  float circleRadius = 0.8f;
  float walkSpeed = 1.2f;

  void Start() override;
  void Update() override;
  const std::string& currentPose() const;

 private:
  void Show(size_t index);
  engine::Animator* animator_ = nullptr;
  size_t index_ = 0;
  float timer_ = 0;
  float angle_ = 0;
  engine::Vec3 centre_{};
};

}  // namespace samples
