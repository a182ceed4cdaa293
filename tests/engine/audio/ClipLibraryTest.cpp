// Every generated clip: present, audible, within full scale, deterministic.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/ProcessState.h"

using namespace engine;

namespace {
struct Level {
  float peak = 0, rms = 0;
};
Level Measure(const AudioClip& c) {
  Level l;
  double sum = 0;
  for (float s : c.samples) {
    l.peak = std::max(l.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  l.rms = c.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / c.samples.size()));
  return l;
}
}  // namespace

TEST(ClipLibrary, EveryClipIsAudibleAndNeverClips) {
  auto names = ClipLibrary::Names();
  ASSERT_GE(names.size(), 40u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto clip = ClipLibrary::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->duration(), 0.05f);
    EXPECT_LT(clip->duration(), 20.0f);
    Level l = Measure(*clip);
    EXPECT_LT(l.peak, 1.0f);
    EXPECT_GT(l.peak, 0.3f);
    EXPECT_GT(l.rms, 0.01f) << "too quiet to be heard";
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
  }
}

TEST(ClipLibrary, ListsTheSoundsTheGameNeeds) {
  // A sample of the library the content and the game scripts rely on.
  for (const char* name : {"put", "zap", "drink", "cabinet", "kick", "deathSting", "oldWomanLaugh1", "oldWomanLaugh2",
                           "oldManLaugh", "whistle", "dogBark", "dogGrowl", "dogAttack", "dogPack", "doorRattle",
                           "doorOpen", "doorSlam", "metalGrate", "safeClick", "keypadBeep", "codeAccepted",
                           "woodBreak", "wallCrumble", "taskComplete", "crash", "electricalReset", "metalHit",
                           "boxCrash1", "boxCrash2", "fall", "deathCry", "footstepWood1", "footstepWood2",
                           "footstepWood3", "footstepWood4", "land", "pawSteps", "walkingSteps", "carEngine",
                           "radioMusic", "endingMusic", "houseAmbience"})
    EXPECT_TRUE(ClipLibrary::Has(name)) << name;
  for (const auto& info : ClipLibrary::List()) EXPECT_FALSE(info.description.empty()) << info.name;
}

TEST(ClipLibrary, GenerationIsDeterministic) {
  auto first = ClipLibrary::Get("oldWomanLaugh1");
  ClipLibrary::ClearCache();
  auto second = ClipLibrary::Get("oldWomanLaugh1");
  ASSERT_NE(first.get(), second.get());
  EXPECT_EQ(first->samples, second->samples);
}

TEST(ClipLibrary, FootstepsDifferFromEachOther) {
  auto a = ClipLibrary::Get("footstepWood1"), b = ClipLibrary::Get("footstepWood2");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->samples, b->samples);
}

TEST(ClipLibrary, NamesWithSynthPrefixAndUnknownNames) {
  EXPECT_EQ(ClipLibrary::Get("synth:put"), ClipLibrary::Get("put"));
  EXPECT_EQ(ClipLibrary::Get("no-such-clip"), nullptr);
  EXPECT_FALSE(ClipLibrary::Has(""));
}

TEST(ClipLibrary, RegisteredClipsAreRemovedByTheProcessReset) {
  ClipLibrary::Register("test-tone", "a test tone", [] {
    AudioClip c;
    c.samples.assign(100, 0.5f);
    return c;
  });
  ASSERT_TRUE(ClipLibrary::Has("test-tone"));
  ProcessState::ResetAll();
  EXPECT_FALSE(ClipLibrary::Has("test-tone"));
  EXPECT_TRUE(ClipLibrary::Has("put"));
}

TEST(ClipLibrary, LoopsJoinWithoutASeam) {
  int loops = 0;
  for (const auto& info : ClipLibrary::List()) {
    if (info.description.rfind("loop:", 0) != 0) continue;
    ++loops;
    SCOPED_TRACE(info.name);
    const auto& s = ClipLibrary::Get(info.name)->samples;
    ASSERT_GT(s.size(), 2u);
    float steepest = 0;
    for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), steepest);
  }
  EXPECT_GE(loops, 6);
}
