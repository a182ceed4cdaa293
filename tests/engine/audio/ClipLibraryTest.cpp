// Every generated clip: present, audible, within full scale, deterministic.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/synth/Master.h"
#include "engine/core/ProcessState.h"

using namespace engine;

namespace {
struct Level {
  float peak = 0, rms = 0;
};
// Reads the clip through Floats(), because a packed clip's own samples vector is empty. The
// squares are summed in double so that quiet samples are not lost against a large running total.
// An empty clip measures 0 for both values.
Level Measure(const AudioClip& c) {
  Level l;
  double sum = 0;
  const std::vector<float> samples = c.Floats();
  for (float s : samples) {
    l.peak = std::max(l.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  l.rms = samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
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
    EXPECT_GT(l.peak, 0.1f);
    EXPECT_GT(l.rms, 0.005f) << "too quiet to be heard";
    EXPECT_TRUE(clip->packed()) << "kept as 16-bit only";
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

// The first clip is still held when the cache is cleared, so its address cannot be reused.
// Different pointers therefore prove that the second clip was generated anew and is not the cached
// one compared with itself.
TEST(ClipLibrary, GenerationIsDeterministic) {
  auto first = ClipLibrary::Get("oldWomanLaugh1");
  ClipLibrary::ClearCache();
  auto second = ClipLibrary::Get("oldWomanLaugh1");
  ASSERT_NE(first.get(), second.get());
  EXPECT_EQ(first->pcm, second->pcm);
}

namespace {
// Largest normalised cross-correlation of two clips within ±10 ms of lag.
float Similarity(const AudioClip& clipA, const AudioClip& clipB) {
  const std::vector<float> a = clipA.Floats(), b = clipB.Floats();
  double ea = 0, eb = 0;
  for (float s : a) ea += static_cast<double>(s) * s;
  for (float s : b) eb += static_cast<double>(s) * s;
  // A hundredth of the sample rate is 10 ms: at 48000 Hz, 480 samples either way, tried in steps
  // of two. The lag comes from the first clip alone, so both clips must share a sample rate.
  const int lag = clipA.sampleRate / 100;
  double best = 0;
  for (int d = -lag; d <= lag; d += 2) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      // Signed, because a negative lag puts the partner before the start of b. Samples without a
      // partner add nothing, as if the shorter clip were followed by silence.
      long j = static_cast<long>(i) + d;
      if (j >= 0 && j < static_cast<long>(b.size())) sum += static_cast<double>(a[i]) * b[static_cast<size_t>(j)];
    }
    // The absolute value makes an upside-down copy count as just as similar.
    best = std::max(best, std::fabs(sum));
  }
  // Dividing by both energies takes loudness out: a clip against itself gives 1, and so does a
  // copy at half the volume. Neither clip may be all silence, as the divisor would be zero.
  return static_cast<float>(best / std::sqrt(ea * eb));
}
}  // namespace

TEST(ClipLibrary, StepVariantsAreDistinct) {
  for (const char* family : {"footstepWood", "walkerStepWood", "walkerStepGround", "walkerStepStairs", "pawStepWood",
                             "pawStepGround", "pawStepStairs"}) {
    // Each pair of variants is compared once: 1-2, 1-3, 1-4, 2-3, 2-4 and 3-4.
    for (int i = 1; i <= 4; ++i)
      for (int j = i + 1; j <= 4; ++j) {
        auto a = ClipLibrary::Get(family + std::to_string(i)), b = ClipLibrary::Get(family + std::to_string(j));
        ASSERT_TRUE(a && b) << family << i << " " << family << j;
        EXPECT_LT(Similarity(*a, *b), 0.75f) << family << i << " and " << family << j;
      }
  }
}

namespace {
// The window is cut short at the end of the samples, and one that starts at or past the end gives
// 0.
float WindowRms(const std::vector<float>& s, size_t begin, size_t length) {
  double sum = 0;
  size_t end = std::min(s.size(), begin + length);
  for (size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
  return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
}
}  // namespace

// The mix's raw material: every clip at its category's loudness, no DC,
// one-shots from silence to silence without being cut off while they ring,
// loops joining without a step.
TEST(ClipLibrary, EveryClipIsMasteredForItsCategory) {
  for (const auto& info : ClipLibrary::List()) {
    SCOPED_TRACE(info.name + " (" + info.category + ")");
    ASSERT_FALSE(info.category.empty());
    auto clip = ClipLibrary::Get(info.name);
    ASSERT_TRUE(clip);
    synth::ClipCategory category{};
    bool known = false;
    // Finds the enum value by comparing names from 0 up to Ambience. Ambience must therefore stay
    // the last enumerator: a category added after it would not be found, and its clips would fail
    // the check below.
    for (int k = 0; k <= static_cast<int>(synth::ClipCategory::Ambience); ++k)
      if (synth::CategoryName(static_cast<synth::ClipCategory>(k)) == info.category)
        category = static_cast<synth::ClipCategory>(k), known = true;
    ASSERT_TRUE(known);
    EXPECT_NEAR(synth::Loudness(*clip), synth::TargetLoudness(category), 1.0);
    EXPECT_LT(std::fabs(synth::DcOffset(*clip)), 1e-3);
    const std::vector<float> s = clip->Floats();
    // Loops leave here, since the checks that follow want silence at both ends, which a loop need
    // not have.
    if (info.loop) {
      EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f) << "the loop steps at its seam";
      continue;
    }
    EXPECT_LT(std::fabs(s.front()), 1e-3f) << "starts with a click";
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << "ends with a click";
    const size_t win = static_cast<size_t>(clip->sampleRate / 50);  // 20 ms
    float loudest = 0;
    // Windows overlap by half (at 48000 Hz, 960 samples every 480), so a short burst that falls
    // across one window's edge lies more fully inside the next.
    for (size_t i = 0; i + win <= s.size(); i += win / 2) loudest = std::max(loudest, WindowRms(s, i, win));
    // The last 20 ms must be under a hundredth of the loudest window, about 40 dB down. The clip
    // must be at least one window long, or the unsigned subtraction would wrap.
    EXPECT_LT(WindowRms(s, s.size() - win, win), 0.01f * loudest) << "cut off while still ringing";
  }
}

TEST(ClipLibrary, AClipIsKeptAsOneSixteenBitCopyOfWhatWasMade) {
  AudioClip c;
  c.sampleRate = 48000;
  c.samples = {0.0f, 0.5f, -0.25f, 1.0f, -1.0f, 1.7f, -3.0f, std::nanf(""), 1e-6f};
  c.Pack();
  EXPECT_TRUE(c.samples.empty());
  // Capacity is checked as well as size, because clearing a vector empties it but keeps its
  // memory.
  EXPECT_EQ(c.samples.capacity(), 0u) << "the float copy is freed";
  ASSERT_EQ(c.frameCount(), 9u);
  EXPECT_FLOAT_EQ(c.duration(), 9.0f / 48000);
  // A 16-bit sample runs from -32768 to 32767, so -1 is kept exactly while +1 becomes 32767/32768.
  // 0.5 and -0.25 are the whole steps 16384 and -8192 and come back unchanged; 1e-6 is only 0.03
  // of a step and becomes 0.
  const float expected[] = {0.0f, 0.5f, -0.25f, 32767.0f / 32768, -1.0f, 32767.0f / 32768, -1.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(c.At(i), expected[i]) << i;  // beyond full scale: held there; not a number: silence
  EXPECT_EQ(c.Floats().size(), 9u);

  // This generator returns plain floats and never calls Pack(), so the packed clip that Get()
  // hands back shows that the library does the packing.
  ClipLibrary::Register("made-as-floats", "a test tone", [] {
    AudioClip t;
    t.sampleRate = 48000;
    for (int i = 0; i < 480; ++i) t.samples.push_back(0.5f * std::sin(0.1f * static_cast<float>(i)));
    return t;
  });
  auto kept = ClipLibrary::Get("made-as-floats");
  ASSERT_TRUE(kept && kept->packed());
  for (size_t i = 0; i < 480; ++i) EXPECT_NEAR(kept->At(i), 0.5f * std::sin(0.1f * static_cast<float>(i)), 1.0f / 32768);
}

TEST(ClipLibrary, NamesWithSynthPrefixAndUnknownNames) {
  // The two names give the same pointer, not just equal sound, so the prefix does not put a second
  // copy in memory.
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
  // The reset drops registered clips and keeps the built-in ones, so anything that still needs a
  // registered clip afterwards must register it again.
  ProcessState::ResetAll();
  EXPECT_FALSE(ClipLibrary::Has("test-tone"));
  EXPECT_TRUE(ClipLibrary::Has("put"));
}

TEST(ClipLibrary, LoopsJoinWithoutASeam) {
  int loops = 0;
  for (const auto& info : ClipLibrary::List()) {
    // rfind with position 0 can only match at the very start, so this asks whether the description
    // begins with "loop:".
    if (info.description.rfind("loop:", 0) != 0) continue;
    ++loops;
    SCOPED_TRACE(info.name);
    const std::vector<float> s = ClipLibrary::Get(info.name)->Floats();
    ASSERT_GT(s.size(), 2u);
    float steepest = 0;
    for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
    // When the loop wraps, the last sample is followed by the first. That jump may be no larger
    // than the steepest step inside the clip, so the limit adapts to how lively the sound is.
    EXPECT_LE(std::fabs(s.front() - s.back()), steepest);
  }
  // Keeps the test from passing with nothing checked, should the descriptions stop starting with
  // "loop:".
  EXPECT_GE(loops, 6);
}

// Laptop and phone speakers play little below 300 Hz: the ambience layers
// that make the house live carry most of their energy above it.
TEST(ClipLibrary, TheLivingHouseIsAudibleOnSmallSpeakers) {
  for (const char* name : {"windOnWindows", "houseCreak1", "houseCreak2", "houseCreak3", "houseCreak4",
                           "distantAnimal1", "distantAnimal2", "distantAnimal3", "distantAnimal4", "sightingStinger"}) {
    SCOPED_TRACE(name);
    auto clip = ClipLibrary::Get(name);
    ASSERT_TRUE(clip);
    // Second-order high-pass at 300 Hz, run twice.
    const std::vector<float> samples = clip->Floats();
    // The copy is filtered in place, while the untouched samples remain for the comparison of
    // energies.
    std::vector<float> x = samples;
    const float rate = static_cast<float>(clip->sampleRate);
    for (int pass = 0; pass < 2; ++pass) {
      // Each pass lets through half the power at 300 Hz itself, so after two passes a tone there
      // counts for only a quarter. Sound has to lie clearly above 300 Hz to reach the share asked
      // for below.
      float w = 6.2831853f * 300.0f / rate, cw = std::cos(w), al = std::sin(w) / (2 * 0.7071f);
      float a0 = 1 + al, b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = b0, a1 = -2 * cw / a0, a2 = (1 - al) / a0;
      float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (float& s : x) {
        float y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The order matters: x2 takes the old x1 before x1 takes the input, and the input is saved
        // before s is overwritten with the output.
        x2 = x1, x1 = s, y2 = y1, y1 = y;
        s = y;
      }
    }
    double all = 0, high = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      all += static_cast<double>(samples[i]) * samples[i];
      high += static_cast<double>(x[i]) * x[i];
    }
    EXPECT_GT(high / all, 0.5);
  }
}
