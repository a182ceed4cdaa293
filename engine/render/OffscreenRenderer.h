#pragma once
// Draws worlds into an offscreen picture of a fixed size: a hidden GL window
// plus a framebuffer of its own, for tests, benchmarks and tools.

#include <memory>
#include <string>

#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlWindow;
class World;

class OffscreenRenderer {
 public:
  // Null with a message in `error` when no GL 3.3 context can be had.
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error);
  ~OffscreenRenderer();

  int width() const { return width_; }
  int height() const { return height_; }
  Renderer& renderer() { return *renderer_; }
  GlWindow& window() { return *window_; }

  // Draws the world's active camera view into the framebuffer.
  void Draw(const World& world);
  // The last drawn picture.
  Picture Read() const;
  // Draw, then read.
  Picture Render(const World& world);
  // Waits until the GL has finished drawing (for timing).
  void Finish();

 private:
  OffscreenRenderer() = default;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<Renderer> renderer_;  // declared after the window: goes first
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
