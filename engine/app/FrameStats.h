#pragma once
// Frame statistics of a window run: every frame's time, draws and triangles;
// a summary (mean fps, median / 95th / 99th percentile frame time, draws and
// triangles per frame) for the whole run or for its last frames.

#include <string>
#include <vector>

namespace engine {

// Milliseconds of one frame's parts, each waited for to the end (the GL's
// drawing included): the world step, the shadow maps, the scene, the
// antialiasing pass, the interface and the swap.
struct FramePasses {
  double stepMs = 0, shadowMs = 0, sceneMs = 0, postMs = 0, uiMs = 0, swapMs = 0;
  void Add(const FramePasses& o) {
    stepMs += o.stepMs, shadowMs += o.shadowMs, sceneMs += o.sceneMs;
    postMs += o.postMs, uiMs += o.uiMs, swapMs += o.swapMs;
  }
  void Divide(double n) {
    for (double* v : {&stepMs, &shadowMs, &sceneMs, &postMs, &uiMs, &swapMs}) *v /= n;
  }
};

// What a frame did besides drawing its usual picture, to tell what made a
// slow frame slow: the world step's milliseconds (scripts, physics, a scene
// being built) and the renderer's one-off work.
struct FrameEvents {
  double stepMs = 0;
  int variantsMade = 0;     // scene shader variants compiled (the driver builds each at its first draw)
  int shadowMapsDrawn = 0;  // maps drawn again
  int meshesUploaded = 0;
  bool sceneLoaded = false;
};

struct SlowFrame {
  long index = 0;  // of the run's frames, from 1
  double ms = 0, workMs = 0;
  FrameEvents events;
};

struct FrameSummary {
  long frames = 0;
  double seconds = 0;    // sum of the frame times
  double meanFps = 0;
  double medianMs = 0, p95Ms = 0, p99Ms = 0, worstMs = 0;
  double drawsPerFrame = 0, trianglesPerFrame = 0;
  double shadowDrawsPerFrame = 0;
  double workMs = 0;       // CPU time of all the process's threads per frame (the GL's too)
  bool timedPasses = false;
  FramePasses passes;      // mean of the timed frames
  FramePasses slowPasses;  // mean of the timed frames at or above the 99th percentile
  std::vector<SlowFrame> slowest;  // the kSlowestShown slowest frames, slowest first
};

class FrameStats {
 public:
  // `cpuSeconds`: CPU time of all threads during the frame; `passes` when timed.
  void Add(double frameSeconds, int draws, long triangles, int shadowDraws, double cpuSeconds = 0,
           const FramePasses* passes = nullptr, const FrameEvents& events = {});
  static constexpr size_t kSlowestShown = 5;
  void Clear() { frames_.clear(); }
  long frames() const { return static_cast<long>(frames_.size()); }

  // Of the last `last` frames (all when 0 or more than there are).
  FrameSummary Summary(size_t last = 0) const;
  // "frames 600  mean 71.2 fps  frame ms median 13.9 / p95 16.1 / p99 18.0  ..." for the terminal.
  static std::string Report(const FrameSummary& s);
  // "frame 12: 562.1 ms (work 901.0 ms): step 3.2 ms, 20 shader variants made, ..."
  static std::string Describe(const SlowFrame& f);
  // Shorter lines for the on-screen overlay.
  static std::string Overlay(const FrameSummary& s);

 private:
  struct Frame {
    double seconds;
    int draws;
    long triangles;
    int shadowDraws;
    double cpuSeconds;
    bool timed;
    FramePasses passes;
    FrameEvents events;
  };
  std::vector<Frame> frames_;
};

}  // namespace engine
