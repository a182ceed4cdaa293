#pragma once
// Automatic quality: watches the window's frame times and moves the picture
// down the ladder of GraphicsOptions (shadows, then antialiasing, then
// resolution) while frames are slow, and back up while they are very fast,
// never above what the player chose. Only frames where the scene fills most
// of the screen count (under the opening curtain or a menu a frame says
// nothing about the scene's cost), and the first frames after a change wait
// for the new shaders and maps.

#include <vector>

namespace engine {

struct GraphicsOptions;

class AutoQuality {
 public:
  // A step down when the median frame of a window is slower than this (about 36 fps)...
  static constexpr double kSlowSeconds = 1.0 / 36.0;
  // ...a step up when it is faster than this (about 90 fps).
  static constexpr double kFastSeconds = 1.0 / 90.0;
  static constexpr int kWindowFrames = 60;  // frames judged together
  static constexpr int kSettleFrames = 20;  // frames ignored after a change
  // Once it came back down from a step up, it stays (no see-saw).

  // One drawn frame of `seconds`; `sceneShare` of the screen (0..1) showed the
  // scene. Changes `options.autoSteps` when it is on; true when it did.
  bool Frame(GraphicsOptions& options, double seconds, double sceneShare);
  void Reset();

 private:
  std::vector<double> window_;
  int settle_ = kSettleFrames;
  bool steppedUp_ = false, locked_ = false;
  bool chosenKnown_ = false;
  int chosenKey_ = 0;  // the player's settings the steps count from
};

}  // namespace engine
