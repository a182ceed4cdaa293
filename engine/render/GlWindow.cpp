#include "engine/render/GlWindow.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <SDL.h>

#include <cstring>

#include "engine/render/GlFramebuffer.h"

namespace engine {
namespace {

// The size of the surface the current context draws to, as the window system
// has it. False when no surface is current.
bool CurrentSurfaceSize(int& width, int& height) {
  if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
    EGLint w = 0, h = 0;
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_WIDTH, &w) ||
        !eglQuerySurface(display, surface, EGL_HEIGHT, &h))
      return false;
    width = w;
    height = h;
    return true;
  }
  // GLX is there only under SDL's X11 driver (which loaded it).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0 || !glXGetCurrentContext()) return false;
  unsigned w = 0, h = 0;
  Display* display = glXGetCurrentDisplay();
  GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return false;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError() +
            " (without a display, set SDL_VIDEODRIVER=offscreen or run under xvfb-run)";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(o.width, 1), std::max(o.height, 1), flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
            " (the graphics driver is too old; Mesa's llvmpipe works)";
    return nullptr;  // the destructor closes the window
  }
  w->fullscreen_ = o.fullscreen;
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  return w;
}

GlWindow::~GlWindow() {
  if (lastFrame_ && context_) glDeleteSync(static_cast<GLsync>(lastFrame_));
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }
void GlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
  // Some drivers never block in a swap (the offscreen one): wait until the
  // frame before this one is drawn, so queued frames and their memory stay
  // bounded while the GL can still work on one frame as the next is built.
  if (lastFrame_) {
    auto fence = static_cast<GLsync>(lastFrame_);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
    glDeleteSync(fence);
  }
  lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlWindow::BindFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

Picture GlWindow::ReadBackBuffer(int width, int height) {
  BindFramebuffer();
  glReadBuffer(GL_BACK);
  return gl::ReadFramebufferPixels(width, height);
}

void GlWindow::SetSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

// SDL's own figure can be wrong: without a window manager a full-screen toggle
// changes SDL's idea of the size and not the window (and the way back does not
// restore it), so the window system is asked. Asking costs a round trip to the
// X server, so it is done for a while after SDL's figure or the full-screen
// state changed (a window manager carries a change out a little later), and
// the answer kept in between.
void GlWindow::DrawableSize(int& width, int& height) const {
  int sdlWidth = 0, sdlHeight = 0;
  SDL_GL_GetDrawableSize(window_, &sdlWidth, &sdlHeight);
  if (sdlWidth != sdlWidth_ || sdlHeight != sdlHeight_) {
    sdlWidth_ = sdlWidth;
    sdlHeight_ = sdlHeight;
    recheckFrames_ = kRecheckFrames;
  }
  if (recheckFrames_ > 0) {
    --recheckFrames_;
    if (!CurrentSurfaceSize(width_, height_)) {
      width_ = sdlWidth;
      height_ = sdlHeight;
    }
  }
  width = width_;
  height = height_;
}

void GlWindow::SetSize(int width, int height) {
  if (!fullscreen_) SDL_SetWindowSize(window_, width, height);
}

void GlWindow::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  recheckFrames_ = kRecheckFrames;
}

std::string GlWindow::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine
