// Frame statistics: the summary of a known list of frames, and a window run's
// figures against its frame count (what ridora --stats prints).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/FrameStats.h"
#include "engine/app/Windowed.h"
#include "engine/core/ProcessState.h"

namespace fs = std::filesystem;

namespace {

// The times add up to 5,050 ms, and the mean rate is frames over total time, about 19.8, not an
// average of each frame's rate. Percentiles are times that really occurred: the median of 1 to 100
// is 50, not 50.5.
TEST(FrameStatsTest, SummaryOfKnownFrames) {
  engine::FrameStats stats;
  // 100 frames: 1..100 ms, 10 draws and 1,000 triangles each.
  for (int i = 1; i <= 100; ++i) stats.Add(i / 1000.0, 10, 1000, 2);
  engine::FrameSummary s = stats.Summary();
  EXPECT_EQ(s.frames, 100);
  EXPECT_NEAR(s.seconds, 5.05, 1e-9);
  EXPECT_NEAR(s.meanFps, 100 / 5.05, 1e-9);
  EXPECT_DOUBLE_EQ(s.medianMs, 50);
  EXPECT_DOUBLE_EQ(s.p95Ms, 95);
  EXPECT_DOUBLE_EQ(s.p99Ms, 99);
  EXPECT_DOUBLE_EQ(s.worstMs, 100);
  EXPECT_DOUBLE_EQ(s.drawsPerFrame, 10);
  EXPECT_DOUBLE_EQ(s.trianglesPerFrame, 1000);
  EXPECT_DOUBLE_EQ(s.shadowDrawsPerFrame, 2);

  // The fifth of these ten times is 95, so an even count again gives the lower middle value.
  engine::FrameSummary last = stats.Summary(10);  // the overlay's window: 91..100 ms
  EXPECT_EQ(last.frames, 10);
  EXPECT_DOUBLE_EQ(last.medianMs, 95);
  EXPECT_EQ(engine::FrameStats().Summary().frames, 0) << "no frames, no figures";
  EXPECT_NE(engine::FrameStats::Report(s).find("frames 100"), std::string::npos);
}

TEST(FrameStatsTest, SlowestFramesAreListedWithWhatTheyDid) {
  engine::FrameStats stats;
  for (int i = 1; i <= 20; ++i) {
    engine::FrameEvents e;
    e.stepMs = 1;
    if (i == 7) e.variantsMade = 3, e.meshesUploaded = 1;
    if (i == 12) e.shadowMapsDrawn = 2, e.sceneLoaded = true;
    // Frames 7 and 12 stand out at 400 and 90 ms; the others rise from 10.1 to 12.0 ms, which
    // makes frame 20 the third slowest. Work is set to twice the frame time, so a mix-up of the
    // two would show.
    double ms = i == 7 ? 400 : i == 12 ? 90 : 10 + i * 0.1;
    stats.Add(ms / 1000.0, 10, 1000, 0, ms / 500.0, nullptr, e);
  }
  engine::FrameSummary s = stats.Summary();
  ASSERT_EQ(s.slowest.size(), engine::FrameStats::kSlowestShown);
  EXPECT_EQ(s.slowest[0].index, 7);
  EXPECT_DOUBLE_EQ(s.slowest[0].ms, 400);
  EXPECT_DOUBLE_EQ(s.slowest[0].workMs, 800);
  EXPECT_EQ(s.slowest[1].index, 12);
  EXPECT_EQ(s.slowest[2].index, 20) << "then the slowest of the rest, slowest first";
  // Events that did not happen are left out of the text, and the wording follows the count: "3
  // shader variants" but "1 mesh".
  EXPECT_EQ(engine::FrameStats::Describe(s.slowest[0]),
            "frame 7: 400.0 ms (work 800.0 ms): step 1.0 ms, 3 shader variants made, 1 mesh uploaded");
  EXPECT_EQ(engine::FrameStats::Describe(s.slowest[1]),
            "frame 12: 90.0 ms (work 180.0 ms): step 1.0 ms, 2 shadow maps drawn, a scene loaded");
  EXPECT_NE(engine::FrameStats::Report(s).find("slowest frames:\n  frame 7: 400.0 ms"), std::string::npos);
  // The index still counts from the first frame added, so the last three frames are 18 to 20 and
  // not 1 to 3.
  EXPECT_EQ(stats.Summary(3).slowest.front().index, 20) << "of the last frames only";
}

TEST(FrameStatsTest, WindowRunCountsEveryFrameItDrew) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("ridora_stats_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "box.json") << R"({"objects": [
    {"name": "Cam", "position": [0, 1, -4], "components": [{"type": "Camera"}]},
    {"name": "Box", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "box"}]},
    {"name": "Lamp", "position": [0, 3, -2], "components": [{"type": "Light", "range": 8, "shadows": "soft"}]}]})";
  engine::AppOptions o;
  o.contentDir = dir.string();
  o.dataDir = (dir / "data").string();
  o.scene = "box";
  o.seeded = true;
  o.windowWidth = 160;
  o.windowHeight = 120;
  o.frames = 12;
  o.stats = true;
  o.passTimes = true;
  // Declared outside the block so the figures outlive the application, which is gone before its
  // content folder is deleted and the process state reset.
  engine::FrameSummary s;
  {
    engine::Application app(o);
    ASSERT_EQ(engine::RunWindowed(app, "stats", &s), 0);
    EXPECT_EQ(s.frames, app.framesRun());
  }
  fs::remove_all(dir);
  engine::ProcessState::ResetAll();
  EXPECT_EQ(s.frames, 12);
  EXPECT_NEAR(s.meanFps, double(s.frames) / s.seconds, 1e-6);
  // Real frame times differ from run to run, so the figures are checked for their order and not
  // their values.
  EXPECT_LE(s.medianMs, s.p95Ms);
  EXPECT_LE(s.p95Ms, s.p99Ms);
  EXPECT_LE(s.p99Ms, s.worstMs);
  EXPECT_GT(s.medianMs, 0);
  EXPECT_GT(s.workMs, 0);
  ASSERT_TRUE(s.timedPasses);
  const engine::FramePasses& p = s.passes;
  EXPECT_GT(p.sceneMs, 0);
  // Both sides are means per frame: the passes added together against total time over frame count.
  EXPECT_LE(p.stepMs + p.shadowMs + p.sceneMs + p.postMs + p.uiMs + p.swapMs, s.seconds * 1000.0 / double(s.frames))
      << "the passes lie inside their frames";
  // The box is also drawn into the lamp's shadow map, but those draws have their own figure and
  // leave this one at exactly 1.
  EXPECT_DOUBLE_EQ(s.drawsPerFrame, 1) << "one box, one draw";
  EXPECT_DOUBLE_EQ(s.trianglesPerFrame, 12);
  EXPECT_GT(s.shadowDrawsPerFrame, 0) << "the lamp's map is drawn on the first frame";
  // Over 12 frames this allows fewer than 72 shadow draws in all. A map that took 6 draws once and
  // was then kept would show as 0.5.
  EXPECT_LT(s.shadowDrawsPerFrame, 6.0) << "and then kept: nothing moves";
}

TEST(FrameStatsTest, TimedPassesAddUpToNoMoreThanTheFrameAndWorkIsCounted) {
  engine::FrameStats stats;
  // Filled in order, step first and scene third; the sum of 21 ms fits inside the 30 ms frame.
  engine::FramePasses p{1, 2, 3, 4, 5, 6};
  stats.Add(0.030, 1, 12, 0, 0.060, &p);
  stats.Add(0.010, 1, 12, 0, 0.020);  // not timed
  engine::FrameSummary s = stats.Summary();
  // Work is averaged over both frames, (60 + 20) / 2, whereas the pass times leave out the untimed
  // one: scene stays 3 and does not drop to 1.5.
  EXPECT_DOUBLE_EQ(s.workMs, 40.0);
  ASSERT_TRUE(s.timedPasses);
  EXPECT_DOUBLE_EQ(s.passes.sceneMs, 3.0) << "the mean of the timed frames only";
  EXPECT_DOUBLE_EQ(s.slowPasses.stepMs, 1.0) << "the timed frame is the slowest";
  EXPECT_NE(engine::FrameStats::Report(s).find("scene 3.00 ms"), std::string::npos) << engine::FrameStats::Report(s);
  // A summary without timed frames must leave the passes out of the report altogether.
  EXPECT_EQ(engine::FrameStats::Report(engine::FrameStats().Summary()).find("passes"), std::string::npos);
}

}  // namespace
