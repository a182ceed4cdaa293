#pragma once
// What the content tests of chapter 1's house share: where the house stands
// (their places are given in metres from its south-west corner), a clear line
// between two points, and the stair-hall barrels smashed as the axe does.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/harness/Harness.h"

namespace house {

constexpr float kOx = -88.8f, kOz = -95.3f;  // the house's south-west corner

// True when nothing solid stands between the two points (triggers let the line through).
inline bool ClearLine(engine::World& world, engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 d = to - from;
  const float length = d.Length();
  engine::RaycastHit hit;
  return !engine::Physics::Raycast(world, from, d / length, hit, length, engine::Layers::kDefaultCastMask,
                                   engine::QueryTriggers::Ignore);
}

// What the axe does to the two barrels at the top of the cellar stairs.
inline void SmashStairHallBarrels(harness::Harness& h) {
  for (const char* name : {"BarrelStairs1", "BarrelStairs2"}) {
    engine::GameObject* barrel = h.Find(name);
    ASSERT_NE(barrel, nullptr) << name;
    h.world().Destroy(barrel);
  }
  h.Step(2);  // the obstacles leave the mesh
}

}  // namespace house
