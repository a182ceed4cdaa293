/*
 * Each fixed step heads for the current point and ends in one of three ways: arrival, giving up,
 * or a move of the controller. The first two go through NextPoint, which logs, advances the target
 * and clears the state kept for one point. The collision callback shares that state through
 * touchedWall.
 */
#include "samples/DemoWalker.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace samples {

using namespace engine;
namespace {

std::string Format(Vec3 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

}  // namespace

void DemoWalker::Start() {
  controller_ = GetComponent<CharacterController>();
  if (!controller_) Log::Warn("DemoWalker on \"" + name() + "\" needs a CharacterController on the same object.");
}

void DemoWalker::FixedUpdate() {
  // The test for an empty list also protects the modulo below and the one in NextPoint, which is
  // called only from here.
  if (!controller_ || !controller_->isActiveAndEnabled() || points.empty()) return;
  const float dt = time().fixedDeltaTime;
  Vec3 goal = points[static_cast<size_t>(target) % points.size()];
  Vec3 here = transform().position();
  Vec3 flat{goal.x - here.x, 0, goal.z - here.z};
  // Only the horizontal distance counts, so a point well above or below the walker is reached once
  // it is within 0.3 units in plan.
  if (flat.Length() < 0.3f) {
    NextPoint(true);
    return;
  }
  timeOnPoint_ += dt;
  if (timeOnPoint_ > giveUpSeconds) {
    NextPoint(false);
    return;
  }
  // On the ground a small constant downward speed keeps the controller pressed against it. In the
  // air the speed builds up: with gravity -9.81 and a step of 0.02, it goes from -1 to about
  // -1.196.
  fallSpeed_ = controller_->isGrounded() ? -1.0f : fallSpeed_ + Physics::gravity(world()).y * dt;
  Vec3 velocity = flat.Normalized() * speed + Vec3{0, fallSpeed_, 0};
  controller_->Move(velocity * dt);
}

void DemoWalker::NextPoint(bool wasReached) {
  Vec3 goal = points[static_cast<size_t>(target) % points.size()];
  if (wasReached) {
    ++reached;
    Log::Info("\"" + name() + "\" reached point " + std::to_string(target) + " " + Format(goal) + " at " +
              Format(transform().position()));
  } else {
    ++givenUp;
    Log::Info("\"" + name() + "\" gave up point " + std::to_string(target) + " " + Format(goal) + ", stopped at " +
              Format(transform().position()));
  }
  // With three points, target 2 is followed by 0.
  target = (target + 1) % static_cast<int>(points.size());
  timeOnPoint_ = 0;
  touchedWall = false;
}

void DemoWalker::OnControllerColliderHit(const ControllerHit& hit) {
  if (!hit.collider || !controller_) return;
  // A normal this close to horizontal belongs to a surface within about 17 degrees of vertical.
  // The flag limits the log to one wall for each point.
  if (std::fabs(hit.normal.y) < 0.3f && !touchedWall) {
    touchedWall = true;
    Log::Info("\"" + name() + "\" touched \"" + hit.other->name() + "\" at " + Format(hit.point));
  }
  auto* body = static_cast<Collider*>(hit.collider)->attachedRigidbody();
  // Pushed with the walk's intended speed: once in contact the walker itself hardly moves.
  float dt = time().fixedDeltaTime;
  // Surfaces with a normal.y of 0.7 or more are stood on, not pushed. A move of 0.06 in a step of
  // 0.02 gives a speed of 3, and with pushFactor 0.1 an impulse of 0.3.
  if (body && !body->isKinematic && hit.normal.y < 0.7f && dt > 0)
    body->AddForceAtPosition(hit.moveDirection * (hit.moveLength / dt) * pushFactor, hit.point, ForceMode::Impulse);
}

ENGINE_REGISTER_COMPONENT(DemoWalker, [](Fields<DemoWalker>& f) {
  f.Add("points", &DemoWalker::points);
  f.Add("speed", &DemoWalker::speed);
  f.Add("giveUpSeconds", &DemoWalker::giveUpSeconds);
  f.Add("pushFactor", &DemoWalker::pushFactor);
});

}  // namespace samples
