// Steps that follow the walker: by distance walked, by the surface underfoot,
// never the same clip twice running, silent while the step source is muted.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/AudioQueries.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/FloorSurface.h"
#include "engine/audio/Footsteps.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Walker {
  World world{4};
  Footsteps* steps = nullptr;
  AudioSource* source = nullptr;

  Walker() {
    InstallAudioQueries(world);
    GameObject* o = world.CreateObject("Walker");
    source = o->AddComponent<AudioSource>();
    source->spatial = true;
    source->playOnAwake = false;
    steps = o->AddComponent<Footsteps>();
    world.Register(o);
  }
  void Floor(const char* name, Vec3 at, Vec3 size, const char* surface) {
    GameObject* f = world.CreateObject(name);
    f->transform().SetPosition(at);
    f->AddComponent<BoxCollider>()->size = size;
    if (surface) f->AddComponent<FloorSurface>()->surface = surface;
    world.Register(f);
  }
  // Walks along +x at `speed` for `seconds`; returns the steps played.
  int Walk(float speed, float seconds) {
    int before = steps->stepsPlayed();
    for (float t = 0; t < seconds; t += kFrame) {
      Vec3 p = steps->transform().position();
      steps->transform().SetPosition(p + Vec3{speed * kFrame, 0, 0});
      world.Step(kFrame);
    }
    return steps->stepsPlayed() - before;
  }
};

}  // namespace

TEST(Footsteps, TwiceTheSpeedGivesTwiceTheSteps) {
  Walker slow, fast;
  int a = slow.Walk(1.5f, 6.0f), b = fast.Walk(3.0f, 6.0f);
  EXPECT_NEAR(a, 6.0f * 1.5f / 0.8f, 1.0f);
  EXPECT_NEAR(static_cast<float>(b) / static_cast<float>(a), 2.0f, 0.15f);
  Walker still;
  EXPECT_EQ(still.Walk(0.0f, 3.0f), 0);
}

TEST(Footsteps, AMutedStepSourceWalksSilentlyAndAJumpIsNoWalk) {
  Walker w;
  w.source->volume = 0;  // the walker's script says it is not walking
  EXPECT_EQ(w.Walk(2.0f, 3.0f), 0);
  w.source->volume = 1;
  w.steps->transform().SetPosition({50, 0, 0});  // put back at its start
  w.world.Step(kFrame);
  EXPECT_EQ(w.steps->stepsPlayed(), 0);
  EXPECT_GT(w.Walk(2.0f, 1.0f), 0);
}

TEST(Footsteps, ClipsFollowTheSurfaceAndNeverRepeatBackToBack) {
  Walker w;
  w.Floor("Boards", {0, -0.05f, 0}, {10, 0.1f, 10}, nullptr);  // unmarked: the walker's default, wood
  w.Floor("Yard", {20, -0.05f, 0}, {10, 0.1f, 10}, "ground");
  w.Floor("Stair", {40, -0.05f, 0}, {10, 0.1f, 10}, "stairs");
  std::set<std::string> clips;
  std::string previous;
  struct Leg {
    float from;
    const char* family;
  };
  for (Leg leg : {Leg{-4, "walkerStepWood"}, Leg{16, "walkerStepGround"}, Leg{36, "walkerStepStairs"}}) {
    w.steps->transform().SetPosition({leg.from, 0, 0});
    w.world.Step(kFrame);
    for (int k = 0; k < 8; ++k) {
      int before = w.steps->stepsPlayed();
      while (w.steps->stepsPlayed() == before) w.Walk(1.0f, kFrame);
      const std::string& clip = w.steps->lastClip();
      EXPECT_EQ(clip.rfind(leg.family, 0), 0u) << clip;
      EXPECT_NE(clip, previous);
      previous = clip;
      clips.insert(clip);
    }
  }
  EXPECT_GE(clips.size(), 9u);  // most of the variants were heard
}
