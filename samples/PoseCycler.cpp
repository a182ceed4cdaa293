/*
 * Steps through the pose parameters on a timer, with Show keeping exactly one of them true. While
 * the current pose is listed in movingPoses, the object also walks round the place where it
 * started. In other poses the angle stands still, so the walk resumes where it stopped.
 */
#include "samples/PoseCycler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace samples {

using namespace engine;

ENGINE_REGISTER_COMPONENT(PoseCycler, [](Fields<PoseCycler>& f) {
  f.Add("poses", &PoseCycler::poses);
  f.Add("movingPoses", &PoseCycler::movingPoses);
  f.Add("secondsPerPose", &PoseCycler::secondsPerPose);
  f.Add("circleRadius", &PoseCycler::circleRadius);
  f.Add("walkSpeed", &PoseCycler::walkSpeed);
});

void PoseCycler::Start() {
  animator_ = gameObject().GetComponentInChildren<Animator>(true);
  // Show uses the animator without a check, so there must be one from here on.
  if (!animator_) animator_ = gameObject().AddComponent<Animator>();
  centre_ = transform().position();
  if (!poses.empty()) Show(0);
}

// currentPose returns a reference, so the empty result needs a string that outlives the call.
static const std::string kNone;

const std::string& PoseCycler::currentPose() const { return poses.empty() ? kNone : poses[index_]; }

void PoseCycler::Show(size_t index) {
  index_ = index;
  for (size_t i = 0; i < poses.size(); ++i) animator_->SetBool(poses[i], i == index_);
}

void PoseCycler::Update() {
  if (poses.empty()) return;
  timer_ += deltaTime();
  if (timer_ >= secondsPerPose) {
    timer_ = 0;
    Show((index_ + 1) % poses.size());
  }
  bool moving = std::find(movingPoses.begin(), movingPoses.end(), currentPose()) != movingPoses.end();
  if (!moving || circleRadius <= 0) return;
  // Speed over radius gives the turning rate: 1.2 / 0.8 is 1.5 radians a second, about 4.2 seconds
  // a round. The radius test above keeps the divisor positive.
  angle_ += walkSpeed / circleRadius * deltaTime();
  Vec3 offset{std::sin(angle_) * circleRadius, 0, std::cos(angle_) * circleRadius};
  transform().SetPosition(centre_ + offset);
  // Face along the circle.
  transform().SetRotation(Quat::LookRotation({std::cos(angle_), 0, -std::sin(angle_)}));
}

}  // namespace samples
