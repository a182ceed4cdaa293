// 3D sound as mixed by the renderer: walls muffle, HRTF tells front from
// back, rooms ring. Everything is measured in the loopback mix.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/app/AudioQueries.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ReverbZone.h"
#include "engine/audio/synth/Dsp.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/engine/audio/MixProbe.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Steady white noise: every band has something to lose.
void RegisterNoise(const char* name, float seconds) {
  ClipLibrary::Register(name, "test noise", [seconds] {
    AudioClip c = synth::Blank(seconds, 48000);
    synth::Noise n(7);
    for (float& s : c.samples) s = 0.3f * n.Bipolar();
    return c;
  });
}

class SpatialMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterNoise("noise4s", 4.0f);
    RegisterNoise("burst", 0.1f);
    InstallAudioQueries(world);
    GameObject* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 1.6f, 0});
    cam->AddComponent<Camera>();
    world.Register(cam);
  }
  AudioSource* Source(Vec3 at, const char* clip = "noise4s") {
    GameObject* o = world.CreateObject("Src");
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->spatial = true;
    s->loop = true;
    s->maxDistance = 40;
    world.Register(o);
    return s;
  }
  // Steps the world (and the mix with it) for `seconds`, then returns the next 0.5 s of mix.
  std::vector<float> Settle(float seconds = 0.3f) {
    for (float t = 0; t < seconds; t += kFrame) {
      world.Step(kFrame);
      mixprobe::Render(800);
    }
    return mixprobe::Render(24000);
  }
  // Plays a short burst at `at` (`started` looks at the mix once it sounds) and
  // returns how loud what is left of it is once the burst itself is over.
  float BurstTail(Vec3 at, const std::function<void()>& started = {}) {
    AudioSource* s = Source(at, "burst");
    s->loop = false;
    s->Play();
    Settle(0.05f);
    if (started) started();
    for (int i = 0; i < 6; ++i) world.Step(kFrame), mixprobe::Render(800);
    return mixprobe::Rms(mixprobe::Render(9600)).both();
  }
  // A cellar's reverb round the listener, `side` metres across.
  void EnterCellar(float side) {
    GameObject* cellar = world.CreateObject("Cellar");
    auto* zone = cellar->AddComponent<ReverbZone>();
    zone->preset = "cellar";
    zone->size = {side, 4, side};
    world.Register(cellar);
    Settle(1.0f);
  }
  World world{5};
};

}  // namespace

TEST_F(SpatialMixTest, ASourceBehindAWallIsAtLeast6dBQuieterAbove2kHz) {
  AudioSource* s = Source({0, 1.6f, 5});
  float open = mixprobe::Rms(Settle(), 2000).both();
  GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 1.5f, 2.5f});
  wall->AddComponent<BoxCollider>()->size = {4, 3, 0.2f};
  world.Register(wall);
  float blocked = mixprobe::Rms(Settle(), 2000).both();
  EXPECT_GT(world.GetSystem<AudioSystem>().occlusionOf(*s), 0.99f);
  EXPECT_LE(mixprobe::Db(blocked / open), -6.0f);
  wall->SetActive(false);  // the wall goes: the sound opens up again
  EXPECT_NEAR(mixprobe::Db(mixprobe::Rms(Settle(), 2000).both() / open), 0.0f, 1.0f);
}

TEST_F(SpatialMixTest, TheSourcesOwnBodyDoesNotMuffleIt) {
  AudioSource* s = Source({0, 1.6f, 5});
  s->gameObject().AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
  Settle();
  EXPECT_EQ(world.GetSystem<AudioSystem>().occlusionOf(*s), 0.0f);
}

TEST_F(SpatialMixTest, WithHrtfASourceBehindSoundsUnlikeOneInFront) {
  AudioDevice::SetHrtf(true);
  AudioSource* s = Source({0, 1.6f, 3});
  auto front = Settle();
  ASSERT_TRUE(AudioDevice::hrtfActive()) << "the HRTF data set (package libopenal-data) is missing";
  s->transform().SetPosition({0, 1.6f, -3});
  auto behind = Settle();
  // Same distance, both centred between the ears: only the head's filtering differs.
  float f = mixprobe::Rms(front, 4000).both(), b = mixprobe::Rms(behind, 4000).both();
  EXPECT_GT(std::fabs(mixprobe::Db(b / f)), 1.0f);
  AudioSettings::SetHeadphones(false);  // a player on speakers
  EXPECT_FALSE(AudioSettings::headphones());
  EXPECT_FALSE(AudioDevice::hrtfActive());
}

TEST_F(SpatialMixTest, ARoomRingsAfterTheSoundEndsAndTheOpenDoesNot) {
  float dry = BurstTail({0, 1.6f, 3});
  EXPECT_LT(dry, 1e-4f);
  EnterCellar(10);
  EXPECT_EQ(world.GetSystem<AudioSystem>().reverbPreset(), "cellar");
  EXPECT_GT(BurstTail({0, 1.6f, 3}), 10 * std::max(dry, 3e-5f));
}

namespace {
// The largest step between neighbouring samples of either channel.
float LargestStep(const std::vector<float>& buf) {
  float m = 0;
  for (size_t i = 2; i < buf.size(); ++i) m = std::max(m, std::fabs(buf[i] - buf[i - 2]));
  return m;
}
}  // namespace

TEST_F(SpatialMixTest, StoppingASoundFadesItOutInsteadOfClicking) {
  ClipLibrary::Register("hum", "test tone", [] {
    AudioClip c = synth::Blank(4.0f, 48000);
    for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = 0.8f * std::sin(6.2831853f * 220.0f * i / 48000.0f);
    return c;
  });
  AudioSource* s = Source({0, 1.6f, 1}, "hum");
  auto playing = Settle();
  float steady = LargestStep(playing);
  ASSERT_GT(steady, 0.001f);
  s->Stop();
  std::vector<float> after;
  for (int i = 0; i < 10; ++i) {
    world.Step(kFrame);
    auto part = mixprobe::Render(800);
    after.insert(after.end(), part.begin(), part.end());
  }
  EXPECT_LE(LargestStep(after), steady * 1.2f) << "the stop clicked";
  EXPECT_LT(mixprobe::Peak(std::vector<float>(after.end() - 1600, after.end())), 1e-4f) << "still sounding";
}

TEST_F(SpatialMixTest, ASoundHeardPartWayThroughItsClipGlidesIn) {
  ClipLibrary::Register("hum", "test tone", [] {
    AudioClip c = synth::Blank(4.0f, 48000);
    for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = 0.8f * std::sin(6.2831853f * 220.0f * i / 48000.0f);
    return c;
  });
  AudioSource* s = Source({0, 1.6f, 1}, "hum");
  float steady = LargestStep(Settle());
  s->volume = 0;  // muted: it leaves the renderer, its clip goes on
  Settle(1.0f);
  s->volume = 1;  // back, 1.3 s further into the clip
  std::vector<float> after;
  for (int i = 0; i < 6; ++i) {
    world.Step(kFrame);
    auto part = mixprobe::Render(800);
    after.insert(after.end(), part.begin(), part.end());
  }
  EXPECT_LE(LargestStep(after), steady * 1.2f) << "it jumped in with a click";
  EXPECT_GT(mixprobe::Rms(std::vector<float>(after.end() - 1600, after.end())).both(), 0.01f);
}

TEST_F(SpatialMixTest, ASoundStartsAtItsFirstSampleNotAFrameIn) {
  ClipLibrary::Register("tick", "test click", [] {
    AudioClip c = synth::Blank(0.5f, 48000);
    synth::Noise n(3);
    for (size_t i = 0; i < 480; ++i) c.samples[i] = 0.5f * n.Bipolar();  // 10 ms, then silence
    return c;
  });
  AudioSource* s = Source({0, 1.6f, 1}, "tick");
  s->loop = false;
  Settle(0.1f);
  s->Play();
  world.Step(kFrame);  // the frame it starts in
  EXPECT_GT(mixprobe::Rms(mixprobe::Render(2400)).both(), 0.01f) << "its attack was skipped";
}

namespace {
void RegisterHush() {
  ClipLibrary::Register("hush", "test silence", [] { return synth::Blank(4.0f, 48000); });
}
}  // namespace

TEST_F(SpatialMixTest, AVoiceBeyondTheNearFewKeepsItsSideAndLevel) {
  AudioDevice::SetHrtf(true);
  RegisterHush();
  Source({-4, 1.6f, 1});  // on the listener's left
  auto alone = mixprobe::Rms(Settle());
  ASSERT_TRUE(AudioDevice::hrtfActive()) << "the HRTF data set (package libopenal-data) is missing";
  auto& voices = world.GetSystem<AudioSystem>().voices();
  EXPECT_EQ(voices.fieldVoiceCount(), 0u);
  // Louder voices (closer, silent only in what they play) take the near places.
  for (size_t k = 0; k < VoiceBank::kNearVoices; ++k)
    Source({0.5f * static_cast<float>(k) - 2.0f, 1.6f, 1.0f}, "hush");
  auto shared = mixprobe::Rms(Settle());
  EXPECT_EQ(voices.fieldVoiceCount(), 1u);
  EXPECT_NEAR(mixprobe::Db(shared.both() / alone.both()), 0.0f, 2.0f);
  EXPECT_GT(mixprobe::Db(alone.left / alone.right), 3.0f);
  EXPECT_GT(mixprobe::Db(shared.left / shared.right), 3.0f) << "lost its side in the shared field";
}

TEST_F(SpatialMixTest, AVoiceMovingOutOfTheNearFewCrossFadesWithoutAClick) {
  AudioDevice::SetHrtf(true);
  RegisterHush();
  ClipLibrary::Register("hum", "test tone", [] {
    AudioClip c = synth::Blank(4.0f, 48000);
    for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = 0.8f * std::sin(6.2831853f * 220.0f * i / 48000.0f);
    return c;
  });
  Source({0, 1.6f, 3}, "hum");
  std::vector<AudioSource*> others;
  for (size_t k = 0; k < VoiceBank::kNearVoices; ++k)
    others.push_back(Source({0.5f * static_cast<float>(k) - 2.0f, 1.6f, 50.0f}, "hush"));  // out of earshot
  auto before = Settle();
  float steady = LargestStep(before);
  ASSERT_GT(steady, 0.001f);
  auto& voices = world.GetSystem<AudioSystem>().voices();
  EXPECT_EQ(voices.fieldVoiceCount(), 0u);
  // They come close: the tone is now the quietest of nine and moves to the field.
  for (AudioSource* o : others) o->transform().SetPosition(o->transform().position() + Vec3{0, 0, -49});
  std::vector<float> after;
  for (int i = 0; i < 10; ++i) {
    world.Step(kFrame);
    auto part = mixprobe::Render(800);
    after.insert(after.end(), part.begin(), part.end());
  }
  EXPECT_EQ(voices.fieldVoiceCount(), 1u);
  EXPECT_LE(LargestStep(after), steady * 1.2f) << "the change-over clicked";
  EXPECT_NEAR(mixprobe::Db(mixprobe::Rms(Settle()).both() / mixprobe::Rms(before).both()), 0.0f, 2.0f);
}

TEST_F(SpatialMixTest, AVoiceInTheSharedFieldIsMuffledByAWallAndRingsInARoom) {
  AudioDevice::SetHrtf(true);
  RegisterHush();
  // Louder voices (closer, silent only in what they play) take the near places.
  for (size_t k = 0; k < VoiceBank::kNearVoices; ++k)
    Source({0.5f * static_cast<float>(k) - 2.0f, 1.6f, 1.0f}, "hush");
  AudioSource* s = Source({0, 1.6f, 5});
  float open = mixprobe::Rms(Settle(), 2000).both();
  ASSERT_TRUE(AudioDevice::hrtfActive()) << "the HRTF data set (package libopenal-data) is missing";
  auto& voices = world.GetSystem<AudioSystem>().voices();
  ASSERT_EQ(voices.fieldVoiceCount(), 1u);
  GameObject* wall = world.CreateObject("Wall");
  wall->transform().SetPosition({0, 1.5f, 2.5f});
  wall->AddComponent<BoxCollider>()->size = {4, 3, 0.2f};
  world.Register(wall);
  float blocked = mixprobe::Rms(Settle(), 2000).both();
  EXPECT_GT(world.GetSystem<AudioSystem>().occlusionOf(*s), 0.99f);
  EXPECT_LE(mixprobe::Db(blocked / open), -6.0f);
  wall->SetActive(false);
  s->gameObject().SetActive(false);

  // A burst in the field: nothing of it is left once it is over in the open, a
  // cellar's reverb rings on.
  auto inTheField = [&voices] { EXPECT_EQ(voices.fieldVoiceCount(), 1u); };
  float dry = BurstTail({0, 1.6f, 5}, inTheField);
  EXPECT_LT(dry, 1e-4f);
  EnterCellar(12);
  EXPECT_GT(BurstTail({0, 1.6f, 5}, inTheField), 10 * std::max(dry, 3e-5f));
}
