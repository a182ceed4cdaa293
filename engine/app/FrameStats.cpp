/*
 * Keeps a record of every drawn frame and boils the last few, or all of them, down to means,
 * percentiles and a short list of the slowest. Add only appends, so the history grows until Clear;
 * Summary walks the records anew at each call and leaves them unchanged. Times are stored in
 * seconds and turn into milliseconds in the summary. The text functions are static and work from a
 * finished summary or one of its slow frames, never from the records.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::Add(double frameSeconds, int draws, long triangles, int shadowDraws, double cpuSeconds,
                     const FramePasses* passes, const FrameEvents& events) {
  // Negative times count as 0. The passes are copied, so the caller can reuse its struct for the
  // next frame; a frame without them is marked untimed and stays out of the pass means.
  frames_.push_back({std::max(frameSeconds, 0.0), draws, triangles, shadowDraws, std::max(cpuSeconds, 0.0),
                     passes != nullptr, passes ? *passes : FramePasses{}, events});
}

namespace {
// The value below which `q` of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
  // With 60 values, q = 0.99 gives 59.4, so rank 60 and index 59, the largest; q = 0.5 gives index
  // 29. The clamp keeps rank 0 from wrapping round below the first element.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

FrameSummary FrameStats::Summary(size_t last) const {
  FrameSummary s;
  size_t n = last == 0 || last > frames_.size() ? frames_.size() : last;
  // An empty history returns all zeros; past this point n is at least 1, which ms.back() and the
  // divisions by count need.
  if (n == 0) return s;
  std::vector<double> ms;
  ms.reserve(n);
  double draws = 0, triangles = 0, shadowDraws = 0, cpu = 0;
  long timed = 0;
  FramePasses& p = s.passes;
  for (size_t i = frames_.size() - n; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    cpu += f.cpuSeconds;
    if (f.timed) {
      ++timed;
      p.Add(f.passes);
    }
    s.seconds += f.seconds;
    ms.push_back(f.seconds * 1000.0);
    draws += f.draws;
    triangles += static_cast<double>(f.triangles);
    shadowDraws += f.shadowDraws;
  }
  std::sort(ms.begin(), ms.end());
  auto count = static_cast<double>(n);
  s.frames = static_cast<long>(n);
  // Frames over total time, not the mean of each frame's rate: frames of 10 ms and 30 ms give 2 /
  // 0.04 = 50 fps.
  s.meanFps = s.seconds > 0 ? count / s.seconds : 0;
  s.medianMs = Percentile(ms, 0.5);
  s.p95Ms = Percentile(ms, 0.95);
  s.p99Ms = Percentile(ms, 0.99);
  s.worstMs = ms.back();
  s.drawsPerFrame = draws / count;
  s.trianglesPerFrame = triangles / count;
  s.shadowDrawsPerFrame = shadowDraws / count;
  s.workMs = cpu * 1000.0 / count;
  s.timedPasses = timed > 0;
  if (timed > 0) p.Divide(double(timed));
  // What the slowest frames spent their time on.
  FramePasses& slow = s.slowPasses;
  long slowCount = 0;
  // A second walk, because the 99th percentile is known only after sorting. Of 250 frames it is
  // the 248th, so three frames count here, or more when times tie.
  for (size_t i = frames_.size() - n; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    if (!f.timed || f.seconds * 1000.0 < s.p99Ms) continue;
    ++slowCount;
    slow.Add(f.passes);
  }
  if (slowCount > 0) slow.Divide(double(slowCount));
  // The slowest frames one by one, with what they did.
  std::vector<size_t> order;
  for (size_t i = frames_.size() - n; i < frames_.size(); ++i) order.push_back(i);
  size_t shown = std::min(kSlowestShown, order.size());
  // Sorts indices rather than frames, and only as far as the entries shown, so each one still
  // knows its place in the history.
  std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                    [this](size_t a, size_t b) { return frames_[a].seconds > frames_[b].seconds; });
  for (size_t k = 0; k < shown; ++k) {
    const Frame& f = frames_[order[k]];
    // Numbered from the start of the history, not of the range: with 600 frames and `last` 60, the
    // first one looked at is frame 541.
    s.slowest.push_back({static_cast<long>(order[k]) + 1, f.seconds * 1000.0, f.cpuSeconds * 1000.0, f.events});
  }
  return s;
}

std::string FrameStats::Describe(const SlowFrame& f) {
  char line[256];
  std::snprintf(line, sizeof line, "frame %ld: %.1f ms (work %.1f ms): step %.1f ms", f.index, f.ms, f.workMs,
                f.events.stepMs);
  std::string out = line;
  auto add = [&out](int count, const char* one, const char* many) {
    // Counts of zero are left out, so a line names only what the frame really did.
    if (count > 0) out += ", " + std::to_string(count) + " " + (count == 1 ? one : many);
  };
  add(f.events.variantsMade, "shader variant made", "shader variants made");
  add(f.events.shadowMapsDrawn, "shadow map drawn", "shadow maps drawn");
  add(f.events.meshesUploaded, "mesh uploaded", "meshes uploaded");
  if (f.events.sceneLoaded) out += ", a scene loaded";
  return out;
}

std::string FrameStats::Report(const FrameSummary& s) {
  char line[512];
  std::snprintf(line, sizeof line,
                "frames %ld  mean %.1f fps  frame time median %.2f ms, 95th %.2f ms, 99th %.2f ms, worst %.2f ms  "
                "per frame: %.1f draws, %.0f triangles (shadow maps: %.1f draws), work %.1f ms (CPU of all threads)",
                s.frames, s.meanFps, s.medianMs, s.p95Ms, s.p99Ms, s.worstMs, s.drawsPerFrame, s.trianglesPerFrame,
                s.shadowDrawsPerFrame, s.workMs);
  std::string out = line;
  if (s.timedPasses) {
    const FramePasses& p = s.passes;
    std::snprintf(line, sizeof line,
                  "\npasses per frame: step %.2f ms, shadow maps %.2f ms, scene %.2f ms, antialiasing %.2f ms, "
                  "interface %.2f ms, swap %.2f ms",
                  p.stepMs, p.shadowMs, p.sceneMs, p.postMs, p.uiMs, p.swapMs);
    out += line;
    const FramePasses& w = s.slowPasses;
    std::snprintf(line, sizeof line,
                  "\npasses of the slowest 1%%: step %.2f ms, shadow maps %.2f ms, scene %.2f ms, antialiasing %.2f ms, "
                  "interface %.2f ms, swap %.2f ms",
                  w.stepMs, w.shadowMs, w.sceneMs, w.postMs, w.uiMs, w.swapMs);
    out += line;
  }
  if (!s.slowest.empty()) out += "\nslowest frames:";
  for (const SlowFrame& f : s.slowest) out += "\n  " + Describe(f);
  return out;
}

std::string FrameStats::Overlay(const FrameSummary& s) {
  char text[256];
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms (99%%: %.1f)\n%.0f draws  %.0fk triangles  shadows %.0f draws",
                s.meanFps, s.medianMs, s.p99Ms, s.drawsPerFrame, s.trianglesPerFrame / 1000.0,
                s.shadowDrawsPerFrame);
  return text;
}

}  // namespace engine
