#pragma once
// Data passed to behaviours with physics and pointer callbacks.

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Component;

struct Collision {
  GameObject* other = nullptr;    // the other object
  Component* collider = nullptr;  // the other object's collider
  Vec3 point{};
  Vec3 normal{};
  Vec3 relativeVelocity{};
};

// One collider touched during a character controller's move.
struct ControllerHit {
  GameObject* other = nullptr;
  Component* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  Vec3 moveDirection{};
  float moveLength = 0;
};

struct PointerEvent {
  int pointerId = 0;     // touch id; the mouse is 0
  Vec2 position{};       // screen pixels, origin bottom-left
  Vec2 pressPosition{};  // where the press began
  Vec3 worldPoint{};     // hit point on the collider (world presses only)
};

}  // namespace engine
