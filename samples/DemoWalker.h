#pragma once
// Demo: walks the object's character controller through a list of points at
// `speed`, under gravity, and pushes loose bodies it bumps into. A point it
// cannot reach (behind a wall) is given up after `giveUpSeconds`; after the
// last point it starts again from the first. Logs each point reached or
// given up, and the first wall contact on the way to each point.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class CharacterController;
}  // namespace engine

namespace samples {

class DemoWalker : public engine::Behaviour {
 public:
  std::vector<engine::Vec3> points;
  float speed = 3.0f;
  float giveUpSeconds = 3.0f;
  float pushFactor = 0.1f;  // impulse per unit of the walker's velocity

  int target = 0;
  int reached = 0;
  int givenUp = 0;
  bool touchedWall = false;

  void Start() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerHit& hit) override;

 private:
  void NextPoint(bool wasReached);
  engine::CharacterController* controller_ = nullptr;
  float fallSpeed_ = 0.0f;
  float timeOnPoint_ = 0.0f;
};

}  // namespace samples
