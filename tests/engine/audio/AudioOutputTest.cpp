// The sound card: the dummy driver opens; a driver that cannot start leaves
// the game silent but running.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Sets SDL_AUDIODRIVER for one test and puts it back.
class DriverScope {
 public:
  explicit DriverScope(const char* driver) {
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) old_ = v, had_ = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverScope() {
    ProcessState::ResetAll();  // closes the device
    if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};
}  // namespace

TEST(AudioOutput, DummyDeviceOpensAndPlaysAWorld) {
  DriverScope driver("dummy");
  World world(1);
  GameObject* o = world.CreateObject("Src");
  auto* s = o->AddComponent<AudioSource>();
  s->clip = "dogBark";
  world.Register(o);
  EXPECT_TRUE(s->isPlaying());
  world.Step(1.0f / 60);
  // Opened after the world's audio started: the next frame connects to it.
  ASSERT_TRUE(AudioOutput::Open());
  EXPECT_TRUE(AudioOutput::Open());  // already open
  EXPECT_GT(AudioOutput::sampleRate(), 0);
  EXPECT_TRUE(AudioOutput::IsIdle());
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(AudioOutput::IsIdle());
  EXPECT_EQ(world.GetSystem<AudioSystem>().mixer().sampleRate(), AudioOutput::sampleRate());
}

TEST(AudioOutput, AWorldGoingAwayLeavesTheDeviceIdle) {
  DriverScope driver("dummy");
  ASSERT_TRUE(AudioOutput::Open());
  {
    World world(1);
    world.GetSystem<AudioSystem>();
    EXPECT_FALSE(AudioOutput::IsIdle());
  }
  EXPECT_TRUE(AudioOutput::IsIdle());
}

TEST(AudioOutput, AMissingDeviceIsReportedOnceAndTheGameRunsSilently) {
  DriverScope driver("no-such-driver");
  LogCapture log;
  EXPECT_FALSE(AudioOutput::Open());
  EXPECT_FALSE(AudioOutput::Open());
  int reports = 0;
  for (const auto& r : log.Records()) reports += r.text.find("No sound") != std::string::npos;
  EXPECT_EQ(reports, 1);
  World world(1);
  GameObject* o = world.CreateObject("Src");
  auto* s = o->AddComponent<AudioSource>();
  s->clip = "keypadBeep";
  world.Register(o);
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(s->isPlaying());  // state still advances with no device
}
