#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlShader.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// One program per texture kind (KIND: 0 sprites, 1 glyphs, 2 pictures, 3
// solid): a software rasteriser runs every side of a branch, so a shader
// choosing between them would read every texture on every pixel of every
// quad, and the interface's full-screen overlays make that a large part of a
// frame.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if KIND == 3
  fragColor = vColor;
#elif KIND == 2
  fragColor = texture(uTexture, vUv) * vColor;
#else
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#endif
}
)";

constexpr int kKinds = 4;
constexpr int kSolid = static_cast<int>(UiTexture::Solid);

GLuint MakeTexture(int size, const unsigned char* pixels, bool rgba = false) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, size, size, 0, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
               pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// The texture kind of quad `q` (its first vertex's; every vertex of a quad has the same).
int QuadKind(const UiBatch& batch, size_t q) {
  uint32_t v = batch.indices[q * 6];
  return std::clamp(static_cast<int>(batch.vertices[v].texture + 0.5f), 0, kKinds - 1);
}

// A solid quad that hides what is under it: filled by a clear of its pixels,
// which a software rasteriser does far faster than blending a triangle pair.
bool OpaqueSolid(const UiBatch& batch, size_t q) {
  return QuadKind(batch, q) == kSolid && batch.vertices[batch.indices[q * 6]].a >= 1.0f;
}

// The pixels whose centres lie inside [a, b) of the layout, scaled to the framebuffer.
void PixelSpan(float a, float b, float scale, int limit, int& first, int& count) {
  float lo = std::min(a, b) * scale, hi = std::max(a, b) * scale;
  first = std::clamp(static_cast<int>(std::ceil(lo - 0.5f)), 0, limit);
  int end = std::clamp(static_cast<int>(std::ceil(hi - 0.5f)), 0, limit);
  count = end - first;
}

// The framebuffer pixels quad `q` fills.
PixelRect QuadPixels(const UiBatch& batch, size_t q, float sx, float sy, int width, int height) {
  const UiVertex& a = batch.vertices[batch.indices[q * 6]];
  const UiVertex& c = batch.vertices[batch.indices[q * 6 + 2]];
  PixelRect r;
  PixelSpan(a.x, c.x, sx, width, r.x, r.width);
  PixelSpan(a.y, c.y, sy, height, r.y, r.height);
  return r;
}

void ClearQuad(const UiBatch& batch, size_t q, float sx, float sy, int width, int height) {
  PixelRect r = QuadPixels(batch, q, sx, sy, width, height);
  if (r.empty()) return;
  const UiVertex& a = batch.vertices[batch.indices[q * 6]];
  glScissor(r.x, r.y, r.width, r.height);
  glClearColor(a.r, a.g, a.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Cuts `shown` by `cover` where `cover` spans it from side to side or from
// top to bottom and overlaps one of its edges; true when it changed.
bool CutBy(PixelRect& shown, const PixelRect& cover) {
  const int sx1 = shown.x + shown.width, sy1 = shown.y + shown.height;
  const int cx1 = cover.x + cover.width, cy1 = cover.y + cover.height;
  if (cover.x <= shown.x && cx1 >= sx1) {
    if (cover.y <= shown.y && cy1 > shown.y) {
      shown.height = sy1 - std::min(cy1, sy1);
      shown.y = std::min(cy1, sy1);
      return true;
    }
    if (cy1 >= sy1 && cover.y < sy1) {
      shown.height = std::max(cover.y, shown.y) - shown.y;
      return true;
    }
  }
  if (cover.y <= shown.y && cy1 >= sy1) {
    if (cover.x <= shown.x && cx1 > shown.x) {
      shown.width = sx1 - std::min(cx1, sx1);
      shown.x = std::min(cx1, sx1);
      return true;
    }
    if (cx1 >= sx1 && cover.x < sx1) {
      shown.width = std::max(cover.x, shown.x) - shown.x;
      return true;
    }
  }
  return false;
}

}  // namespace

struct UiRenderer::Gl {
  GLuint programs[kKinds] = {};
  GLint screenLocs[kKinds] = {-1, -1, -1, -1};
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint sprites = 0, glyphs = 0, pictures = 0;
  int glyphSize = 0;
  unsigned glyphVersion = 0;
  const void* glyphAtlas = nullptr;  // whose versions glyphVersion counts
  int pictureSize = 0;
  unsigned pictureVersion = 0;
  bool ok = false;
  // The last picture of a batch that hid everything under it, and what it was drawn from.
  GLuint cacheFbo = 0, cacheTexture = 0;
  int cacheWidth = 0, cacheHeight = 0;
  bool cacheValid = false;
  std::vector<UiVertex> cacheVertices;
  std::vector<uint32_t> cacheIndices;
  Vec2 cacheLayout{};
  unsigned cacheGlyphs = 0, cachePictures = 0;

  explicit Gl(UiCoverage spriteCoverage) {
    for (int kind = 0; kind < kKinds; ++kind) {
      std::string error;
      GLuint& program = programs[kind];
      program = gl::LinkProgram(kVertex, kFragment, error,
                                "#version 330 core\n#define KIND " + std::to_string(kind) + "\n");
      if (!program) {
        Log::Error("the interface is not drawn: " + error);
        return;
      }
      screenLocs[kind] = glGetUniformLocation(program, "uScreen");
      glUseProgram(program);
      glUniform1i(glGetUniformLocation(program, "uTexture"), kind);
    }
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, texture)));
    glBindVertexArray(0);
    static const unsigned char kSolid = 255;
    bool given = spriteCoverage.pixels && spriteCoverage.size > 0 &&
                 spriteCoverage.pixels->size() >= static_cast<size_t>(spriteCoverage.size) * spriteCoverage.size;
    sprites = given ? MakeTexture(spriteCoverage.size, spriteCoverage.pixels->data()) : MakeTexture(1, &kSolid);
    ok = true;
  }

  ~Gl() {
    ReleaseCache();
    glDeleteTextures(1, &sprites);
    if (glyphs) glDeleteTextures(1, &glyphs);
    if (pictures) glDeleteTextures(1, &pictures);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    for (GLuint program : programs) gl::DeleteProgram(program);
  }

  void ReleaseCache() {
    if (cacheFbo) glDeleteFramebuffers(1, &cacheFbo);
    if (cacheTexture) glDeleteTextures(1, &cacheTexture);
    cacheFbo = cacheTexture = 0;
    cacheWidth = cacheHeight = 0;
    cacheValid = false;
  }

  bool CacheHolds(const UiBatch& batch, Vec2 layout, int width, int height) const {
    return cacheValid && cacheWidth == width && cacheHeight == height && cacheLayout == layout &&
           cacheGlyphs == glyphVersion && cachePictures == pictureVersion &&
           batch.vertices.size() == cacheVertices.size() && batch.indices == cacheIndices &&
           std::memcmp(batch.vertices.data(), cacheVertices.data(), batch.vertices.size() * sizeof(UiVertex)) == 0;
  }

  // Binds the cache's framebuffer, made for this size if needed; false when the GL cannot.
  bool BindCache(int width, int height) {
    if (!cacheFbo || cacheWidth != width || cacheHeight != height) {
      ReleaseCache();
      glGenTextures(1, &cacheTexture);
      glBindTexture(GL_TEXTURE_2D, cacheTexture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glGenFramebuffers(1, &cacheFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cacheTexture, 0);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        ReleaseCache();
        return false;
      }
      cacheWidth = width;
      cacheHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo);
    return true;
  }

  void Remember(const UiBatch& batch, Vec2 layout) {
    cacheVertices = batch.vertices;
    cacheIndices = batch.indices;
    cacheLayout = layout;
    cacheGlyphs = glyphVersion;
    cachePictures = pictureVersion;
    cacheValid = true;
  }

  // Copies the cache onto framebuffer `target`.
  void PutCache(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cacheFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, cacheWidth, cacheHeight, 0, 0, cacheWidth, cacheHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }

  void SyncGlyphs(const text::GlyphAtlas* atlas) {
    if (!atlas) {
      if (!glyphs) glyphs = MakeTexture(1, reinterpret_cast<const unsigned char*>("\0"));
      return;
    }
    if (glyphs && glyphAtlas == atlas && glyphSize == atlas->size() && glyphVersion == atlas->version()) return;
    const bool same = glyphs && glyphAtlas == atlas && glyphSize == atlas->size();
    if (!glyphs || glyphSize != atlas->size()) {
      // Left unfilled: only rows that hold glyphs are ever sampled, and those are uploaded below.
      if (glyphs) glDeleteTextures(1, &glyphs);
      glyphs = MakeTexture(atlas->size(), nullptr);
      glyphSize = atlas->size();
    }
    // Only the rows new glyphs went into (every row in use of another atlas or a new texture).
    const text::GlyphAtlas::Rows rows = atlas->RowsChangedSince(same ? glyphVersion : 0);
    if (!rows.empty()) {
      glBindTexture(GL_TEXTURE_2D, glyphs);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, atlas->size(), rows.end - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                      atlas->pixels() + static_cast<size_t>(rows.first) * static_cast<size_t>(atlas->size()));
    }
    glyphVersion = atlas->version();
    glyphAtlas = atlas;
  }

  void SyncPictures(const UiPictures& atlas) {
    bool given = atlas.pixels && atlas.size > 0 &&
                 atlas.pixels->size() >= static_cast<size_t>(atlas.size) * atlas.size * 4;
    if (!given) {
      static const unsigned char kNone[4] = {0, 0, 0, 0};
      if (!pictures) pictures = MakeTexture(1, kNone, true);
      return;
    }
    if (pictures && pictureSize == atlas.size && pictureVersion == atlas.version) return;
    if (!pictures || pictureSize != atlas.size) {
      // Made empty: only rows that hold pictures are ever drawn, and those are dirty.
      if (pictures) glDeleteTextures(1, &pictures);
      pictures = MakeTexture(atlas.size, nullptr, true);
      pictureSize = atlas.size;
    }
    // Only the rows that changed.
    int y0 = std::max(0, atlas.dirtyY0), y1 = std::min(atlas.size, atlas.dirtyY1);
    if (y1 > y0) {
      glBindTexture(GL_TEXTURE_2D, pictures);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, atlas.size, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                      atlas.pixels->data() + static_cast<size_t>(y0) * atlas.size * 4);
    }
    pictureVersion = atlas.version;
  }
};

PixelRect UiRenderer::Uncovered(const UiBatch& batch, Vec2 layoutSize, int width, int height) {
  PixelRect shown{0, 0, std::max(width, 0), std::max(height, 0)};
  float sx = layoutSize.x > 0 ? static_cast<float>(width) / layoutSize.x : 1.0f;
  float sy = layoutSize.y > 0 ? static_cast<float>(height) / layoutSize.y : 1.0f;
  std::vector<PixelRect> covers;
  for (size_t q = 0; q < batch.quadCount(); ++q)
    if (OpaqueSolid(batch, q)) covers.push_back(QuadPixels(batch, q, sx, sy, width, height));
  // A cut can bring another cover to span what is left: go again until none does.
  for (bool cut = true; cut && !shown.empty();) {
    cut = false;
    for (const PixelRect& c : covers)
      if (!c.empty() && !shown.empty() && CutBy(shown, c)) cut = true;
  }
  if (shown.empty()) return {};
  return shown;
}

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(const UiBatch& batch, const text::GlyphAtlas* glyphs, UiCoverage sprites,
                      const UiPictures& pictures, Vec2 layoutSize, int width, int height) {
  reused_ = false;
  if (batch.indices.empty() || width <= 0 || height <= 0) return;
  if (!gl_) gl_ = std::make_unique<Gl>(sprites);
  if (!gl_->ok) return;
  gl_->SyncGlyphs(glyphs);
  gl_->SyncPictures(pictures);
  // A batch that hides everything under it (a menu) makes the same picture
  // from the same quads: drawn once into a cache, then copied while it stays.
  if (!Uncovered(batch, layoutSize, width, height).empty()) {
    gl_->ReleaseCache();
    DrawBatch(batch, layoutSize, width, height);
    return;
  }
  GLint target = 0, read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  reused_ = gl_->CacheHolds(batch, layoutSize, width, height);
  if (!reused_) {
    if (!gl_->BindCache(width, height)) {
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
      DrawBatch(batch, layoutSize, width, height);
      return;
    }
    DrawBatch(batch, layoutSize, width, height);
    gl_->Remember(batch, layoutSize);
  }
  gl_->PutCache(static_cast<GLuint>(target));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
}

void UiRenderer::DrawBatch(const UiBatch& batch, Vec2 layoutSize, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  float screenW = layoutSize.x > 0 ? layoutSize.x : static_cast<float>(width);
  float screenH = layoutSize.y > 0 ? layoutSize.y : static_cast<float>(height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl_->sprites);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, gl_->glyphs);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, gl_->pictures);
  glBindVertexArray(gl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
               batch.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
               batch.indices.data(), GL_STREAM_DRAW);
  // Runs of quads with the same texture, in drawing order, one call each;
  // opaque solid quads one clear each.
  size_t quads = batch.quadCount();
  for (size_t first = 0; first < quads;) {
    if (OpaqueSolid(batch, first)) {
      glEnable(GL_SCISSOR_TEST);
      ClearQuad(batch, first, static_cast<float>(width) / screenW, static_cast<float>(height) / screenH, width,
                height);
      glDisable(GL_SCISSOR_TEST);
      ++first;
      continue;
    }
    int kind = QuadKind(batch, first);
    size_t end = first + 1;
    while (end < quads && QuadKind(batch, end) == kind && !OpaqueSolid(batch, end)) ++end;
    glUseProgram(gl_->programs[kind]);
    glUniform2f(gl_->screenLocs[kind], screenW, screenH);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
    first = end;
  }
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
