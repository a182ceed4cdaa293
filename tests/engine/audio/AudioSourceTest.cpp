// Audio sources in a world: playing state from the frame time, sound
// resources that clean up after themselves, volumes and 3D falloff heard
// through the renderer's loopback mix (no sound card).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/engine/audio/MixProbe.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A steady tone of `seconds` (easy to measure in the mix).
void RegisterTone(const char* name, float seconds) {
  // The length is captured by value because the library keeps the generator and can run it after
  // this function has returned.
  ClipLibrary::Register(name, "test tone", [seconds] {
    AudioClip c;
    c.sampleRate = 48000;
    for (size_t i = 0; i < static_cast<size_t>(seconds * 48000); ++i)
      c.samples.push_back(0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 48000.0f));
    return c;
  });
}

// Fills in the clip and playOnAwake before Register, since registering is what starts a
// play-on-awake source: it already reports playing when this returns, with no frame stepped.
AudioSource* AddSource(World& w, const char* name, const char* clip, Vec3 at = {}, bool play = true) {
  GameObject* o = w.CreateObject(name);
  o->transform().SetPosition(at);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = clip;
  s->playOnAwake = play;
  w.Register(o);
  return s;
}

// RMS of each channel over `frames` of the mix.
mixprobe::Level Listen(World&, int frames = 4800) { return mixprobe::Rms(mixprobe::Render(frames)); }

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTone("tone1s", 1.0f);
    RegisterTone("tone10s", 10.0f);
  }
  World world{3};
};

}  // namespace

// At pitch 2 a 1/60 s frame moves the clip on by 2/60 s. Thirty frames at normal pitch reach 0.5 s
// and 13 at double pitch reach 0.933 s. One more gives 0.967 s, still playing. The next lands on
// 1.0 s, where float rounding could go either way, so a further frame is stepped before the end is
// checked.
TEST_F(AudioSourceTest, PlayingStateFollowsTheFrameTime) {
  AudioSource* s = AddSource(world, "Src", "tone1s");
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->pitch = 2.0f;
  for (int i = 0; i < 13; ++i) world.Step(kFrame);
  EXPECT_NEAR(s->time(), 0.5f + 26 * kFrame, 1e-3f);
  world.Step(kFrame);
  EXPECT_TRUE(s->isPlaying());
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopsKeepPlayingAndStopEndsThem) {
  AudioSource* s = AddSource(world, "Loop", "tone1s", {}, false);
  s->loop = true;
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  // 150 frames are 2.5 s: two whole rounds of the one-second tone and half of a third, hence the
  // 0.5 s expected below.
  for (int i = 0; i < 150; ++i) world.Step(kFrame);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->loop = false;  // the clip now plays to its end and stops
  // From 0.5 s, 29 frames reach 0.983 s, just short of the end, and two more pass it.
  for (int i = 0; i < 29; ++i) world.Step(kFrame);
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 2; ++i) world.Step(kFrame);
  EXPECT_FALSE(s->isPlaying());
  s->loop = true;
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSound) {
  AudioSource* s = AddSource(world, "Src", "tone10s");
  world.Step(kFrame);
  // Proves the tone was in the mix beforehand; without this the silence checked below would mean
  // nothing.
  EXPECT_GT(Listen(world).left, 0.05f);
  s->gameObject().SetActive(false);
  world.Step(kFrame);
  EXPECT_FALSE(s->isPlaying());
  Listen(world);  // the stop fade
  EXPECT_EQ(Listen(world).left, 0.0f);
  s->gameObject().SetActive(true);  // play on awake plays again on activation
  EXPECT_TRUE(s->isPlaying());
}

// Play on awake is off and Play() is never called, so isPlaying() can only be true here because of
// the one-shots. It has to cover both of them, and 61 frames (1.017 s) outlast the one-second
// tone.
TEST_F(AudioSourceTest, OneShotsPlayOverTheClip) {
  AudioSource* s = AddSource(world, "Src", "", {}, false);
  s->PlayOneShot("tone1s", 0.5f);
  s->PlayOneShot("tone1s");
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 61; ++i) world.Step(kFrame);
  EXPECT_FALSE(s->isPlaying());
}

// After each change the world steps once, to carry the new setting to the renderer, and one window
// of the mix is thrown away. The second window then holds the settled level, which is why exact
// zero can be asked for.
TEST_F(AudioSourceTest, VolumeZeroAndMutedSettingsAddNothingToTheMix) {
  AudioSource* s = AddSource(world, "Src", "tone10s");
  world.Step(kFrame);
  Listen(world);
  float full = Listen(world).left;
  EXPECT_GT(full, 0.05f);
  s->volume = 0;
  world.Step(kFrame);
  Listen(world);
  EXPECT_EQ(Listen(world).left, 0.0f);
  EXPECT_TRUE(s->isPlaying());  // silent, not stopped
  s->volume = 1;
  AudioSettings::SetEffects(0.5f);
  world.Step(kFrame);
  Listen(world);
  // The source is back at volume 1, so the effects setting alone accounts for the halving. With a
  // full level of 0.2, anything from 0.094 to 0.106 passes.
  EXPECT_NEAR(Listen(world).left, full * 0.5f, full * 0.03f);
  AudioSettings::SetMaster(0);
  world.Step(kFrame);
  Listen(world);
  EXPECT_EQ(Listen(world).left, 0.0f);
}

TEST_F(AudioSourceTest, MusicFollowsTheMusicVolume) {
  AudioSource* m = AddSource(world, "Music", "tone10s");
  m->music = true;
  // With effects at zero the tone can only be heard if the music flag takes the source out of the
  // effects volume.
  AudioSettings::SetEffects(0);
  world.Step(kFrame);
  Listen(world);
  EXPECT_GT(Listen(world).left, 0.05f);
  AudioSettings::SetMusic(0);
  AudioSettings::SetMusic(NAN);  // ignored
  EXPECT_EQ(AudioSettings::music(), 0.0f);
  world.Step(kFrame);
  Listen(world);
  EXPECT_EQ(Listen(world).left, 0.0f);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceToTheCameraAndPan) {
  GameObject* cam = world.CreateObject("Camera");
  cam->AddComponent<Camera>();
  world.Register(cam);
  AudioSource* s = AddSource(world, "Src", "tone10s", {0, 0, 2});
  s->spatial = true;
  // Larger than any level, so the first distance passes and each later one is compared with the
  // one before.
  float previous = 1e9f;
  for (float z : {2.0f, 5.0f, 10.0f, 25.0f}) {
    s->transform().SetPosition({0, 0, z});
    world.Step(kFrame);
    Listen(world);
    float now = Listen(world).left;
    EXPECT_LT(now, previous) << z;
    previous = now;
  }
  s->transform().SetPosition({8, 0, 0});  // to the camera's right
  world.Step(kFrame);
  Listen(world);
  mixprobe::Level side = Listen(world);
  EXPECT_GT(side.right, side.left * 1.5f);
  s->transform().SetPosition({0, 0, 80});  // beyond the maximum distance
  world.Step(kFrame);
  Listen(world);
  EXPECT_EQ(Listen(world).left, 0.0f);
}

TEST_F(AudioSourceTest, UnknownClipsAreReportedOnceAndDoNotPlay) {
  // Capturing starts before the sources are made, because a missing clip can be reported as soon
  // as its source is registered. Two sources share the bad name to show that the report is made
  // once per name and not once per source.
  LogCapture log;
  AudioSource* a = AddSource(world, "A", "no-such-sound");
  AudioSource* b = AddSource(world, "B", "no-such-sound");
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  int reports = 0;
  for (const auto& r : log.Records()) reports += r.text.find("no-such-sound") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(AudioSourceTest, SoundResourceRemovesItselfWhenItsClipEnds) {
  world.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  GameObject* o = world.Instantiate("Sound/SoundPut", Vec3{1, 0, 0}, Quat{});
  ASSERT_NE(o, nullptr);
  // The object destroys itself during a step, which would leave the raw pointers dangling. The Ref
  // turns false instead, and the clip's length is read before the loop while the source still
  // exists.
  Ref<GameObject> ref(o);
  auto* src = o->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isPlaying());
  float length = ClipLibrary::Get(src->clip)->duration();
  int frames = 0;
  // The limit of 600 frames (10 s) ends the loop if the object never goes away; the check on ref
  // then fails.
  while (ref && frames < 600) {
    world.Step(kFrame);
    ++frames;
  }
  EXPECT_FALSE(ref);
  // Gone within a couple of frames after the clip's end, not before it.
  EXPECT_GE(frames * kFrame, length);
  EXPECT_LE(frames * kFrame, length + 3 * kFrame);
  EXPECT_EQ(world.GetSystem<AudioSystem>().sourceCount(), 0u);
}

TEST_F(AudioSourceTest, InterfaceClipsPlayWithoutAnObject) {
  AudioSystem& audio = world.GetSystem<AudioSystem>();
  EXPECT_TRUE(audio.PlayClip("tone1s"));
  EXPECT_FALSE(audio.PlayClip("nothing-by-this-name"));
  // One voice, not two: the unknown name returned false and left nothing playing.
  EXPECT_EQ(audio.playingVoiceCount(), 1u);
  world.Step(kFrame);
  EXPECT_GT(Listen(world).left, 0.05f);
  for (int i = 0; i < 61; ++i) world.Step(kFrame);
  EXPECT_EQ(audio.playingVoiceCount(), 0u);
}

// Each run has a world of its own with the same constructor argument. The pitch climbs from 0.5 to
// 0.99 every 50 frames, which moves the clip on by about 2.48 s in 200 frames, so the looping tone
// wraps twice. The times are compared exactly, with no tolerance, so a change in the order of the
// float arithmetic between runs would show.
TEST_F(AudioSourceTest, HeadlessRunsAreReproducible) {
  auto run = [] {
    World w(9);
    std::vector<float> times;
    AudioSource* s = AddSource(w, "Src", "tone1s");
    s->loop = true;
    s->Play();
    for (int i = 0; i < 200; ++i) {
      s->pitch = 0.5f + 0.01f * static_cast<float>(i % 50);
      w.Step(kFrame);
      times.push_back(s->time());
    }
    return times;
  };
  EXPECT_EQ(run(), run());
}
