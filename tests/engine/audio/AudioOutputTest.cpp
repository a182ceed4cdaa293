// The sound card: the dummy driver opens and pulls the renderer's mix; a
// driver that cannot start leaves the game silent but running. One world is
// heard at a time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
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
  ASSERT_TRUE(AudioOutput::Open());
  EXPECT_TRUE(AudioOutput::Open());  // already open
  EXPECT_EQ(AudioOutput::sampleRate(), AudioDevice::kRate);
  EXPECT_TRUE(AudioDevice::IsStarted());
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(world.GetSystem<AudioSystem>().voices().heard());
  EXPECT_EQ(world.GetSystem<AudioSystem>().voices().audibleVoiceCount(), 1u);
}

TEST(AudioOutput, OneWorldIsHeardAtATimeAndAWorldGoingAwayFreesTheRenderer) {
  auto first = std::make_unique<World>(1);
  first->GetSystem<AudioSystem>();
  first->Step(1.0f / 60);
  EXPECT_TRUE(first->GetSystem<AudioSystem>().voices().heard());
  World second(2);
  second.GetSystem<AudioSystem>();
  second.Step(1.0f / 60);
  EXPECT_FALSE(second.GetSystem<AudioSystem>().voices().heard());
  first.reset();  // the heard world ends: the next one to step is heard
  EXPECT_FALSE(AudioDevice::IsClaimed());
  second.Step(1.0f / 60);
  EXPECT_TRUE(second.GetSystem<AudioSystem>().voices().heard());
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
