// Automatic quality: the ladder of cheaper pictures below the player's
// settings, and the frame-time governor that moves along it.
#include <gtest/gtest.h>

#include "../render/SceneBuilder.h"
#include "engine/app/AutoQuality.h"
#include "engine/core/ProcessState.h"
#include "engine/render/GraphicsOptions.h"

namespace {

using engine::AutoQuality;
using engine::GraphicsOptions;
using engine::ShadowQuality;
using Picture = GraphicsOptions::Picture;

// Shadows are given up first, then antialiasing, then resolution in quarters down to 0.5. From the
// best settings that makes six rungs, so autoSteps runs from 0 to 5; a choice already at the
// bottom has a ladder of one.
TEST(AutoQuality, TheLadderStartsAtTheChosenPictureAndOnlyGetsCheaper) {
  GraphicsOptions best;
  best.shadows = ShadowQuality::High;
  best.antialiasing = true;
  EXPECT_EQ(best.Ladder(), (std::vector<Picture>{{ShadowQuality::High, true, 1.0f},
                                                  {ShadowQuality::Low, true, 1.0f},
                                                  {ShadowQuality::Off, true, 1.0f},
                                                  {ShadowQuality::Off, false, 1.0f},
                                                  {ShadowQuality::Off, false, 0.75f},
                                                  {ShadowQuality::Off, false, 0.5f}}));
  GraphicsOptions least;
  least.shadows = ShadowQuality::Off;
  least.antialiasing = false;
  least.resolution = 0.5f;
  EXPECT_EQ(least.Ladder(), (std::vector<Picture>{{ShadowQuality::Off, false, 0.5f}}));
  least.autoQuality = true;
  // Four steps on a ladder of one rung must stop at that rung and not run past its end.
  least.autoSteps = 4;
  EXPECT_EQ(least.Effective(), (Picture{ShadowQuality::Off, false, 0.5f})) << "no rung below the last";
  best.autoSteps = 2;
  EXPECT_EQ(best.Effective(), (Picture{ShadowQuality::High, true, 1.0f})) << "steps count only when it is on";
}

// Feeds the governor invented frame times, so its decisions are tested without drawing or waiting.
// The governor writes its result to options_.autoSteps, and Effective turns that into a picture.
class AutoQualityRun : public ::testing::Test {
 protected:
  void SetUp() override {
    options_.shadows = ShadowQuality::High;
    options_.antialiasing = true;
    options_.autoQuality = true;
  }
  // `frames` frames of `seconds` with `share` of the screen showing the scene.
  void Play(int frames, double seconds, double share = 1.0) {
    for (int i = 0; i < frames; ++i) quality_.Frame(options_, seconds, share);
  }
  // Frames needed for one verdict: some to settle, then a full window to measure. Each verdict
  // starts the cycle again, so 2 * kJudged slow frames give two steps down.
  static constexpr int kJudged = AutoQuality::kSettleFrames + AutoQuality::kWindowFrames;
  GraphicsOptions options_;
  AutoQuality quality_;
};

TEST_F(AutoQualityRun, SlowFramesStepDownARungAtATimeToTheLast) {
  Play(kJudged - 1, 0.050);
  EXPECT_EQ(options_.autoSteps, 0) << "a window is judged only when it is full";
  Play(1, 0.050);
  EXPECT_EQ(options_.autoSteps, 1);
  EXPECT_EQ(options_.Effective().shadows, ShadowQuality::Low);
  // Twenty more verdicts with four rungs left: the count has to stop at 5.
  Play(20 * kJudged, 0.050);
  EXPECT_EQ(options_.autoSteps, 5);
  EXPECT_EQ(options_.Effective(), (Picture{ShadowQuality::Off, false, 0.5f}));
}

TEST_F(AutoQualityRun, FramesAtAGoodRateOrUnderACurtainChangeNothing) {
  Play(5 * kJudged, 0.020);
  EXPECT_EQ(options_.autoSteps, 0) << "50 fps is fine";
  // These frames are far slower than the 50 ms that causes a step down, so the scene's share of
  // 0.3 is what holds the governor back.
  Play(5 * kJudged, 0.200, 0.3);
  EXPECT_EQ(options_.autoSteps, 0) << "frames with the scene mostly hidden say nothing of its cost";
  options_.autoQuality = false;
  Play(5 * kJudged, 0.200);
  EXPECT_EQ(options_.autoSteps, 0) << "off: the picture is as chosen";
}

TEST_F(AutoQualityRun, VeryFastFramesStepBackUpOnceAndASeeSawStops) {
  Play(2 * kJudged, 0.050);
  ASSERT_EQ(options_.autoSteps, 2);
  // Steps go 2, 1, 2 over the next two verdicts. After that climb has failed, five fast windows in
  // a row leave the count at 2.
  Play(kJudged, 0.005);
  EXPECT_EQ(options_.autoSteps, 1);
  Play(kJudged, 0.050);
  EXPECT_EQ(options_.autoSteps, 2);
  Play(5 * kJudged, 0.005);
  EXPECT_EQ(options_.autoSteps, 2) << "it went up and had to come down: it stays";
}

TEST_F(AutoQualityRun, ThePlayersNewChoiceStartsAgainFromIt) {
  Play(3 * kJudged, 0.050);
  ASSERT_EQ(options_.autoSteps, 3);
  options_.shadows = ShadowQuality::Low;  // the player changes a row
  // One frame is far short of a window, so the reset comes from noticing the changed setting, not
  // from a verdict. The new ladder begins at Low, which is why step 0 shows Low.
  Play(1, 0.050);
  EXPECT_EQ(options_.autoSteps, 0);
  EXPECT_EQ(options_.Effective().shadows, ShadowQuality::Low);
}

TEST(AutoQuality, ALowerResolutionDrawsTheScenesPictureScaledUp) {
  std::string error;
  auto offscreen = engine::OffscreenRenderer::Create(160, 90, error);
  if (!offscreen) FAIL() << "no GL context here: " << error;
  engine::World world{1};
  rendertest::BuildRedBoxRoom(world);
  world.Step(1.0f / 60.0f);
  // These options are shared by the whole process; the renderer takes them from here, not from an
  // argument.
  GraphicsOptions& g = GraphicsOptions::Current();
  g.antialiasing = false;
  engine::Picture full = offscreen->Render(world);
  EXPECT_FLOAT_EQ(offscreen->renderer().stats().resolution, 1.0f);
  g.resolution = 0.5f;
  engine::Picture half = offscreen->Render(world);
  EXPECT_FLOAT_EQ(offscreen->renderer().stats().resolution, 0.5f);
  // Done before the assertions below, since a failed ASSERT leaves the test at once and would
  // carry the lowered resolution into later tests.
  engine::ProcessState::ResetAll();
  ASSERT_FALSE(full.empty());
  // The result keeps the full width although the scene was drawn at half of it, so the two
  // pictures can be compared pixel by pixel.
  ASSERT_EQ(half.width, 160);
  // The same picture, softer: close on average, the red box where it was.
  EXPECT_LT(rendertest::MeanDifference(full, half), 12.0);
  EXPECT_GT(rendertest::MeanDifference(full, half), 0.0) << "drawn at a quarter of the pixels, it cannot be identical";
  engine::Color box = half.Average(70, 35, 20, 15);
  EXPECT_GT(box.r, 2 * box.g);
}

}  // namespace
