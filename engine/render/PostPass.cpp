/*
 * Owns the target the scene is drawn into and the pass that brings it to the caller's framebuffer.
 * Init builds two shader programs and a vertex array; then for each frame Begin binds the target,
 * the caller draws, and Finish either resolves the samples with a blit or draws one triangle that
 * reads the colour texture. Finish works from the method and size stored by Begin, so it belongs
 * after a Begin that returned true. The target is kept between frames and rebuilt when the method
 * or size changes.
 */
#include "engine/render/PostPass.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/GlShader.h"

namespace engine {

namespace {

// One triangle over the whole screen.
const char* kFullscreenVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// FXAA after Lottes: the local contrast finds edges, the luma gradient their
// direction, and two taps along it blend the stair steps away. The four
// neighbours are read unfiltered (a software rasteriser pays much more for a
// filtered tap), and a flat pixel keeps its own colour (both sides of a
// branch run there, so the result is picked, not branched to).
const char* kFxaaFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uSource, 0) - 1;
  vec3 m = texelFetch(uSource, p, 0).rgb;
  float lnw = Luma(texelFetch(uSource, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float lne = Luma(texelFetch(uSource, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lsw = Luma(texelFetch(uSource, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float lse = Luma(texelFetch(uSource, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 a = 0.5 * (textureLod(uSource, uv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb + textureLod(uSource, uv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
  float edge = step(max(0.0312, hi * 0.125), hi - lo);
  fragColor = vec4(mix(m, a, edge), 1.0);
}
)";

// The scene target scaled up to the framebuffer: one filtered read a pixel.
const char* kScaleFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the framebuffer
out vec4 fragColor;
void main() { fragColor = vec4(textureLod(uSource, gl_FragCoord.xy * uTexel, 0.0).rgb, 1.0); }
)";

}  // namespace

PostPass::~PostPass() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  gl::DeleteProgram(program_);
  gl::DeleteProgram(scaleProgram_);
}

bool PostPass::Init(std::string& error) {
  program_ = gl::LinkProgram(kFullscreenVertex, kFxaaFragment, error);
  if (!program_) return false;
  texelLoc_ = gl::UniformLocation(program_, "uTexel");
  sourceLoc_ = gl::UniformLocation(program_, "uSource");
  scaleProgram_ = gl::LinkProgram(kFullscreenVertex, kScaleFragment, error);
  if (!scaleProgram_) return false;
  scaleTexelLoc_ = gl::UniformLocation(scaleProgram_, "uTexel");
  scaleSourceLoc_ = gl::UniformLocation(scaleProgram_, "uSource");
  glGenVertexArrays(1, &vao_);
  return true;
}

void PostPass::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // The name in color_ is a renderbuffer or a texture depending on method_, so this has to run
  // while method_ still holds the value the target was made with.
  if (color_) {
    if (method_ == AntialiasingMethod::Msaa)
      glDeleteRenderbuffers(1, &color_);
    else
      glDeleteTextures(1, &color_);
  }
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool PostPass::Begin(AntialiasingMethod method, int width, int height) {
  // None returns before anything is changed, so an existing target stays allocated and is reused
  // if the same method and size come back.
  if (method == AntialiasingMethod::None || failed_) return false;
  if (method != method_ || width != width_ || height != height_) {
    Release();
    method_ = method;
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (method == AntialiasingMethod::Msaa) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, width, height);
      glGenRenderbuffers(1, &color_);
      glBindRenderbuffer(GL_RENDERBUFFER, color_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
      glGenTextures(1, &color_);
      glBindTexture(GL_TEXTURE_2D, color_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      // Only level 0 exists and GL's default minifying filter expects mipmaps, so the texture
      // would be incomplete without this. The filtered taps in both shaders also need the linear
      // blend between texels.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Taps next to the border would otherwise bring in colour from the opposite side of the
      // picture.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warn("antialiasing is off: this GL cannot make its drawing target");
      // Deleting the bound framebuffer puts the binding back to 0, and failed_ makes later calls
      // return false at once, so the warning is logged once and not every frame.
      Release();
      failed_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void PostPass::Finish(unsigned target, int outWidth, int outHeight) {
  if (method_ == AntialiasingMethod::Msaa) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // GL demands equal source and destination rectangles when a blit resolves samples, so the copy
    // is made at the scene target's own size.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  const bool scaled = outWidth != width_ || outHeight != height_;
  glViewport(0, 0, outWidth, outHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (scaled) {
    glUseProgram(scaleProgram_);
    glUniform1i(scaleSourceLoc_, 0);
    // gl_FragCoord counts output pixels, so the step is one over the output size: with 960 scene
    // pixels across and 1920 output ones, output pixel 0 reads at 0.5 / 1920, a quarter of a scene
    // texel in.
    glUniform2f(scaleTexelLoc_, 1.0f / static_cast<float>(outWidth), 1.0f / static_cast<float>(outHeight));
  } else {
    glUseProgram(program_);
    glUniform1i(sourceLoc_, 0);
    glUniform2f(texelLoc_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  // A core profile draws only with a vertex array bound, even an empty one. The shader makes the
  // corners (-1, -1), (3, -1) and (-1, 3) from the vertex numbers 0 to 2, which together cover the
  // screen.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
  // Depth test and culling are switched on again for later drawing; blending stays off.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine
