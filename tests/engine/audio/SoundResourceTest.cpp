// The sound resources the game scripts create by path: each exists, passes the
// content check, names a clip of the library and removes itself when done.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AutoDestroyWhenDone.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Every sound resource path the game's scripts create.
const std::vector<std::string> kSoundResources = {
    "Sound/SoundPut",       "Sound/electricsound", "Sound/SoundDrink",    "Sound/SoundCabinet",
    "Sound/doorClose",      "Sound/doorOpen",      "Sound/SoundDoor2",    "Sound/safeclick",
    "Sound/OpenMetal",      "Sound/openCode",      "Sound/soundBeep",     "Sound/breakwood",
    "Sound/wallBreak",      "Sound/SoundComplete", "Sound/metalhit",      "Sound/SoundBoxCrash",
    "Sound/SoundBoxCrash2", "sound/kickSound",     "sound/deadman",       "sound/soundDogVoice",
    "sound/soundDogAttack", "sound/SoundDropMe",   "sound/SoundDoorCrash", "sound/SoundElectricalReset",
    "soundHuman/SoundGrannyLaught1", "soundHuman/SoundGrannyLaught2", "soundHuman/SoundGrandpaLaught1",
    "soundHuman/SoundSvist", "soundHuman/SoundDogs", "soundHuman/SoundDeathMe",
};
}  // namespace

// Each path gets its own world, so one resource's objects cannot affect the next, while the
// content loader is shared. A failed EXPECT lets the loop go on; a failed ASSERT ends the test at
// that path.
TEST(SoundResources, EachExistsPlaysALibraryClipOnceAndCleansUp) {
  auto content = std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR);
  for (const auto& path : kSoundResources) {
    SCOPED_TRACE(path);
    std::vector<std::string> errors;
    // Problems are collected in `errors`, and only the first one is printed.
    EXPECT_TRUE(content->CheckResource(path, errors)) << (errors.empty() ? "" : errors.front());
    World world(1);
    world.SetResources(content);
    GameObject* o = world.Instantiate(path);
    ASSERT_NE(o, nullptr);
    // The object is named after the part behind the slash: "Sound/doorOpen" gives "doorOpen".
    EXPECT_EQ(o->name(), path.substr(path.find('/') + 1));
    auto* src = o->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(ClipLibrary::Has(src->clip)) << src->clip;
    // A looping clip would not come to an end by itself, so the removal checked below relies on
    // this.
    EXPECT_FALSE(src->loop);
    // The world has not been stepped yet, so creating the resource must be enough to start its
    // sound.
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NE(o->GetComponent<AutoDestroyWhenDone>(), nullptr);
  }
}

TEST(SoundResources, TwoResourcesShareNoClip) {
  // Each sound the scripts ask for is its own sound.
  auto content = std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR);
  // One world holds all the objects here, since only their clip names are compared.
  World world(1);
  world.SetResources(content);
  std::vector<std::string> clips;
  for (const auto& path : kSoundResources) {
    GameObject* o = world.Instantiate(path);
    ASSERT_NE(o, nullptr) << path;
    std::string clip = o->GetComponent<AudioSource>()->clip;
    // Compares the clip with those of all earlier paths, so a repeat is reported at the later
    // path.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), clip), 0) << path << " reuses " << clip;
    clips.push_back(clip);
  }
}
