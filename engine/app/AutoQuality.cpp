/*
 * Moves the automatic quality one rung at a time according to the median of a window of frame
 * times. After each move some frames are skipped so that the new level is measured by itself. A
 * setting changed by the player discards all of this and starts again.
 */
#include "engine/app/AutoQuality.h"

#include <algorithm>

#include "engine/render/GraphicsOptions.h"

namespace engine {
namespace {

// Leaves out autoSteps, so the tuner's own moves are not mistaken for the player's.
int ChosenKey(const GraphicsOptions& o) {
  return static_cast<int>(o.shadows) * 1000 + (o.antialiasing ? 100 : 0) + static_cast<int>(o.resolution * 64.0f);
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

void AutoQuality::Reset() { *this = AutoQuality{}; }

bool AutoQuality::Frame(GraphicsOptions& options, double seconds, double sceneShare) {
  // The player changed a setting: start again from it.
  if (!chosenKnown_ || ChosenKey(options) != chosenKey_) {
    Reset();
    chosenKnown_ = true;
    chosenKey_ = ChosenKey(options);
    options.autoSteps = 0;
  }
  if (!options.autoQuality) {
    options.autoSteps = 0;
    return false;
  }
  if (settle_ > 0) {
    --settle_;
    return false;
  }
  if (sceneShare < 0.5) return false;
  window_.push_back(seconds);
  if (static_cast<int>(window_.size()) < kWindowFrames) return false;
  const double median = Median(window_);
  window_.clear();
  const int rungs = static_cast<int>(options.Ladder().size());
  int steps = std::clamp(options.autoSteps, 0, rungs - 1);
  if (median > kSlowSeconds && steps < rungs - 1) {
    // Too slow after an earlier step up: further steps up are barred until a reset, which stops it
    // swinging between two rungs.
    if (steppedUp_) locked_ = true;
    ++steps;
  } else if (median < kFastSeconds && steps > 0 && !locked_) {
    steppedUp_ = true;
    --steps;
  }
  if (steps == options.autoSteps) return false;
  options.autoSteps = steps;
  settle_ = kSettleFrames;
  return true;
}

}  // namespace engine
