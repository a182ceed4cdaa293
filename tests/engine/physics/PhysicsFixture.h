/*
 * Gives each physics test its own world, with helpers that fill it, advance it and log what its
 * objects are told. GoogleTest builds a new fixture for every test, so nothing spawned in one is
 * left for the next. A test places objects, adds a Recorder before the events it wants to see,
 * runs Walk or Steps, and then compares the log.
 */
#pragma once
// Small worlds built in code for the physics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Records every physics and pointer callback it receives, as text.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> events;
  // Kept apart from events, so a character brushing the floor adds nothing to the strings that
  // tests compare.
  std::vector<ControllerHit> hits;
  // Matches the whole string, so "enter:A" does not count an "enter:AB".
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
  // The name is copied into the log, so entries stay readable after the other object is destroyed.
  void OnTriggerEnter(GameObject& other) override { events.push_back("enter:" + other.name()); }
  void OnTriggerExit(GameObject& other) override { events.push_back("exit:" + other.name()); }
  void OnCollisionEnter(const Collision& c) override { events.push_back("collide:" + c.other->name()); }
  void OnControllerColliderHit(const ControllerHit& h) override { hits.push_back(h); }
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;

  // Takes the full size, not half of it, and adds no Rigidbody; a test that wants a moving box
  // adds one itself.
  GameObject* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject* o = world.Spawn(name);
    o->transform().SetPosition(position);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return o;
  }
  // The box is 1 thick and centred half a unit below y, which puts its top at y.
  GameObject* Floor(float y = 0.0f, float half = 20.0f) { return Box("Floor", {0, y - 0.5f, 0}, {2 * half, 1, 2 * half}); }
  // A character whose feet stand at `feet` (capsule 1.8 high, radius 0.4, centre at the object's origin).
  CharacterController* Character(Vec3 feet, const std::string& name = "Player") {
    GameObject* o = world.Spawn(name);
    auto* cc = o->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.4f;
    cc->skinWidth = 0.02f;
    // Half the height, the skin and a gap of 0.005 put the origin 0.925 above the feet, so the
    // capsule starts just clear of a floor at that height.
    o->transform().SetPosition(feet + Vec3{0, 0.9f + cc->skinWidth + 0.005f, 0});
    return cc;
  }
  // Runs `steps` fixed steps, moving the character by velocity * step in each.
  void Walk(CharacterController* cc, Vec3 velocity, int steps) {
    for (int i = 0; i < steps; ++i) {
      // The same fixed delta scales the move and the step, so the distance asked for is velocity
      // times simulated time; obstacles may shorten it.
      cc->Move(velocity * world.time().fixedDeltaTime);
      world.Step(world.time().fixedDeltaTime);
    }
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(world.time().fixedDeltaTime);
  }
  static float Feet(CharacterController* cc) {
    return cc->worldCenter().y - cc->effectiveHeight() * 0.5f - cc->skinWidth;
  }
};

}  // namespace physics_test
