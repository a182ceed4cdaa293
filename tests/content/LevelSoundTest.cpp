// Chapter 1 as heard: each part of the house and the yard has its room sound,
// the stairs and the ground their own steps, and the ambience and the stinger
// are in the scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Footsteps.h"
#include "engine/audio/ScatteredSounds.h"
#include "engine/core/World.h"
#include "game/opponents/SightingStinger.h"
#include "tests/harness/Harness.h"

namespace {

// The house frame of the level generator (tools/level/kit.py).
engine::Vec3 House(float lx, float y, float lz) { return {-88.8f + lx, y, -95.3f + lz}; }

}  // namespace

TEST(LevelSound, EachPartOfTheHouseAndYardHasItsRoomSound) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  engine::GameObject* player = h.Find("FPSController");
  ASSERT_NE(player, nullptr);
  auto& audio = h.world().GetSystem<engine::AudioSystem>();
  struct Place {
    const char* what;
    engine::Vec3 at;
    const char* preset;
  };
  const Place places[] = {
      {"ground-floor bedroom", House(2.0f, 0.1f, 2.0f), "bedroom"},
      {"ground-floor corridor", House(3.0f, 0.1f, 5.0f), "corridor"},
      {"cellar", House(5.0f, -2.9f, 5.0f), "cellar"},
      {"attic", House(10.0f, 6.1f, 5.0f), "attic"},
      {"yard", {-95.0f, 0.1f, -80.0f}, "yard"},
      {"shed", {-84.5f, 0.1f, -78.5f}, "shed"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    player->transform().SetPosition(p.at);
    h.Step();
    EXPECT_EQ(audio.reverbPreset(), p.preset);
  }
}

TEST(LevelSound, OpponentsStepOnTheSurfaceUnderThem) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  auto* steps = h.Get<engine::Footsteps>("GrandMA");
  ASSERT_NE(steps, nullptr);
  struct Place {
    const char* what;
    engine::Vec3 at;
    const char* surface;
  };
  const Place places[] = {
      {"living-room floor", House(3.0f, 0.0f, 7.5f), "wood"},
      {"stairs up", House(7.0f, 1.5f, 0.8f), "stairs"},
      {"yard", {-95.0f, 0.0f, -80.0f}, "ground"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    steps->transform().SetPosition(p.at);
    EXPECT_EQ(steps->SurfaceUnderfoot(), p.surface);
  }
}

TEST(LevelSound, TheHouseLivesAndSpottingIsHeard) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  for (const char* layer : {"RoomTone", "WindBedroom", "WindOutside", "HouseSettling", "NightAnimals"})
    EXPECT_NE(h.Find(layer), nullptr) << layer;
  EXPECT_NE(h.Get<engine::ScatteredSounds>("HouseSettling"), nullptr);
  EXPECT_NE(h.Get<game::SightingStinger>("SightingStinger"), nullptr);
}

TEST(LevelSound, ChapterTwoHasTheStingerAndTheDogsPawsFollowItsWalk) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game2"));
  EXPECT_NE(h.Get<game::SightingStinger>("SightingStinger"), nullptr);
  EXPECT_NE(h.Get<engine::Footsteps>("DogGrandPa"), nullptr);
  for (const char* layer : {"WindOutside", "NightAnimals"}) EXPECT_NE(h.Find(layer), nullptr) << layer;
}

// Chapter 2 is out of doors: the night, the gorge and the buildings sound
// apart, and paws on the yard are not paws on the plank bridge.
TEST(LevelSound, ChapterTwoPlacesSoundApartAndTheGroundIsNotFloorboards) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game2"));
  engine::GameObject* player = h.Find("FPSController");
  auto* paws = h.Get<engine::Footsteps>("DogGrandPa");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(paws, nullptr);
  // Heard from the player's head, not from the opening flight's camera.
  ASSERT_NE(h.Find("PromoGame2"), nullptr);
  h.world().DestroyImmediate(h.Find("PromoGame2"));
  auto& audio = h.world().GetSystem<engine::AudioSystem>();
  struct Place {
    const char* what;
    engine::Vec3 at;
    const char* preset;
    const char* surface;
  };
  const Place places[] = {
      {"yard", {-10.0f, 0.1f, -20.0f}, "yard", "ground"},
      {"barn", {0.0f, 0.1f, 0.0f}, "room", "ground"},
      {"workshop", {16.0f, 0.1f, -28.0f}, "shed", "ground"},
      {"bridge", {33.0f, 0.1f, -20.0f}, "yard", "wood"},
      {"river bank in the gorge", {33.0f, -5.4f, 23.0f}, "corridor", "ground"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    player->transform().SetPosition(p.at);
    h.Step();
    EXPECT_EQ(audio.reverbPreset(), p.preset);
    paws->transform().SetPosition(p.at);
    EXPECT_EQ(paws->SurfaceUnderfoot(), p.surface);
  }
}
