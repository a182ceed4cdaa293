/*
 * Uses a hidden window for its GL context and draws into a framebuffer with its own colour and
 * depth renderbuffers. Create hands back an object ready to draw, or null. Draw makes the context
 * current, binds the framebuffer and renders; Read copies back what the last Draw left there.
 */
#include "engine/render/OffscreenRenderer.h"

#include <epoxy/gl.h>

#include "engine/render/GlWindow.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the picture size must be positive";
    return nullptr;
  }
  // From here on a failed step just returns: the destructor frees whatever exists by then, as
  // handles still 0 are skipped.
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  GlWindowOptions wo;
  wo.title = "offscreen";
  wo.width = width;
  wo.height = height;
  wo.hidden = true;
  wo.resizable = false;
  wo.vsync = false;
  r->window_ = GlWindow::Create(wo, error);
  if (!r->window_) return nullptr;
  r->width_ = width;
  r->height_ = height;
  glGenFramebuffers(1, &r->fbo_);
  glGenRenderbuffers(1, &r->color_);
  glGenRenderbuffers(1, &r->depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, r->color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, r->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, r->fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r->color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r->depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is not usable on this GL";
    return nullptr;
  }
  r->renderer_ = std::make_unique<Renderer>();
  if (!r->renderer_->Initialize(error)) return nullptr;
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // Without a window no GL object was made, and there is no context to delete one in.
  if (!window_) return;
  window_->MakeCurrent();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  renderer_.reset();  // its GL objects go while the context is current
}

void OffscreenRenderer::Draw(const World& world) {
  window_->MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  renderer_->Render(world, width_, height_);
}

Picture OffscreenRenderer::Read() const {
  // Relies on the context that Draw made current; it is not switched here.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return renderer_->ReadPixels(width_, height_);
}

Picture OffscreenRenderer::Render(const World& world) {
  Draw(world);
  return Read();
}

void OffscreenRenderer::Finish() { glFinish(); }

}  // namespace engine

