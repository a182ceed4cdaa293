// Sounds from random places of a box, at random intervals.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ScatteredSounds.h"
#include "engine/core/World.h"

using namespace engine;

// Steps one ScatteredSounds object through a simulated minute and checks the place of each new
// sound whenever played() changes. The box is centred on the object, so its size of 8, 2 and 4
// allows offsets of 4, 1 and 2 either way.
TEST(ScatteredSounds, PlaysAtItsIntervalsFromPointsInsideItsBox) {
  World world(3);
  GameObject* o = world.CreateObject("Creaks");
  o->transform().SetPosition({10, 2, 0});
  auto* source = o->AddComponent<AudioSource>();
  source->spatial = true;
  source->playOnAwake = false;
  auto* s = o->AddComponent<ScatteredSounds>();
  s->clips = {"houseCreak1", "houseCreak2", "houseCreak3"};
  s->size = {8, 2, 4};
  s->intervalMin = 2;
  s->intervalMax = 4;
  world.Register(o);
  std::set<float> xs;
  int last = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    world.Step(1.0f / 60);
    if (s->played() != last) {
      last = s->played();
      Vec3 p = s->lastPoint();
      EXPECT_LE(std::fabs(p.x - 10), 4.0f);
      EXPECT_LE(std::fabs(p.y - 2), 1.0f);
      EXPECT_LE(std::fabs(p.z), 2.0f);
      xs.insert(p.x);
      EXPECT_TRUE(source->isPlaying());
    }
  }
  EXPECT_GE(s->played(), 15);  // 60 s at one every 2..4 s
  EXPECT_LE(s->played(), 30);
  // Ten different x values show that the points really vary and do not repeat one spot.
  EXPECT_GE(xs.size(), 10u);
}
