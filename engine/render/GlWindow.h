#pragma once
// An SDL window with an OpenGL 3.3 core context, for the game window and for
// offscreen drawing (SDL_VIDEODRIVER=offscreen draws through EGL without any
// display; under X or Xvfb the window is a real one, hidden if asked).

#include <memory>
#include <string>

#include "engine/render/Picture.h"

struct SDL_Window;

namespace engine {

struct GlWindowOptions {
  std::string title = "Ridora";
  int width = 1280;
  int height = 720;
  bool hidden = false;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
};

class GlWindow {
 public:
  // Null with a message in `error` when SDL or the GL context cannot start.
  static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  void MakeCurrent();
  void Swap();
  // Size of the drawable in pixels (may differ from the window size on
  // high-density screens): the window system's figure for the current
  // context's surface, which follows every resize and full-screen toggle.
  void DrawableSize(int& width, int& height) const;
  // Makes the window's own framebuffer (the back buffer) the drawing target.
  void BindFramebuffer();
  // The back buffer's pixels (row 0 at the top), e.g. the last frame drawn before Swap.
  Picture ReadBackBuffer(int width, int height);
  // 0: no waiting for the display, 1: every refresh, 2: every other one.
  void SetSwapInterval(int interval);
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // Window size in screen units (no effect while full screen).
  void SetSize(int width, int height);
  // "llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
  std::string rendererName() const;

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  void* lastFrame_ = nullptr;  // fence after the previous frame (a GLsync)
  bool fullscreen_ = false;
  // The drawable size as SDL and as the window system last gave it, and how
  // many more DrawableSize calls ask the window system again.
  static constexpr int kRecheckFrames = 120;
  mutable int sdlWidth_ = -1, sdlHeight_ = -1, width_ = 1, height_ = 1;
  mutable int recheckFrames_ = 0;
};

}  // namespace engine
