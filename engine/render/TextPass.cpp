/*
 * Draws the active 3D labels in a single call. Each label is laid out in atlas pixels, scaled and
 * shifted by its anchor, and moved to world space on the CPU, which lets labels with different
 * transforms share one vertex list. The atlas texture is then brought up to date and the list is
 * uploaded and drawn. Init must succeed first, and SetFrame supplies the camera, fog and output
 * values that Draw relies on.
 */
#include "engine/render/TextPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/FrameValues.h"
#include "engine/render/GlShader.h"
#include "engine/render/LightPacking.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextMesh.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/Utf8.h"

namespace engine {

namespace {
constexpr int kAtlasPixelSize = 48;
constexpr int kAtlasSize = 1024;
}  // namespace

TextPass::TextPass() = default;

TextPass::~TextPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  gl::DeleteProgram(program_);
}

bool TextPass::Init(std::string& error) {
  program_ = gl::LinkProgram(shaders::kTextVertex, shaders::kTextFragment, error);
  if (!program_) return false;
  viewProj_ = gl::UniformLocation(program_, "uViewProj");
  atlasLoc_ = gl::UniformLocation(program_, "uAtlas");
  cameraPos_ = gl::UniformLocation(program_, "uCameraPos");
  fog_ = gl::UniformLocation(program_, "uFog");
  output_ = gl::UniformLocation(program_, "uOutput");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the buffer and layout, so Draw only binds it and refills the buffer.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void TextPass::SetFrame(const FrameValues& fv) {
  glUseProgram(program_);
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, fv.viewProj.Data());
  // Texture unit 1, the one UploadAtlas binds the atlas to.
  glUniform1i(atlasLoc_, 1);
  glUniform3f(cameraPos_, fv.cameraPos.x, fv.cameraPos.y, fv.cameraPos.z);
  glUniform4f(fog_, fv.fog.r, fv.fog.g, fv.fog.b, fv.fogDensity);
  glUniform3f(output_, fv.invGamma, fv.exposure, fv.unlitScale);
  glUseProgram(0);
}

void TextPass::UploadAtlas() {
  glActiveTexture(GL_TEXTURE1);
  if (!atlasTexture_) {
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Allocates storage without contents; the zero version below then makes the first upload send
    // the rows in use.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->size(), atlas_->size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlasUploaded_ = 0;
  }
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  if (atlasUploaded_ != atlas_->version()) {
    // Only the rows new glyphs went into (every row in use for a new texture).
    const text::GlyphAtlas::Rows rows = atlas_->RowsChangedSince(atlasUploaded_);
    if (!rows.empty()) {
      // Rows are tightly packed, one byte per pixel. The usual alignment of 4 is put back
      // afterwards.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // For rows 100 to 148 of a 1024 wide atlas, this skips 102400 bytes and sends 48 rows.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, atlas_->size(), rows.end - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                      atlas_->pixels() + static_cast<size_t>(rows.first) * static_cast<size_t>(atlas_->size()));
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    atlasUploaded_ = atlas_->version();
  }
}

void TextPass::Draw(RenderSystem& system, RenderStats& stats) {
  vertices_.clear();
  for (const TextMesh* t : system.texts().items()) {
    if (!t->isActiveAndEnabled() || t->text.empty() || t->size <= 0) continue;
    // The atlas is made when the first label needs it. It is kept even if loading fails, so the
    // warning appears once and later calls return just below.
    if (!atlas_) {
      atlas_ = std::make_unique<text::GlyphAtlas>(kAtlasPixelSize, kAtlasSize);
      if (!atlas_->loaded()) Log::Warn("3D text cannot be drawn: " + atlas_->error());
    }
    if (!atlas_->loaded()) return;
    TextAnchor anchor = t->anchorKind();
    // The enum runs row by row, three to a row: MiddleRight is 5, giving column 2 and row 1.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    text::TextLayoutOptions options;
    options.align = static_cast<text::HorizontalAlign>(column);
    text::TextLayout layout = text::LayoutText(*atlas_, text::DecodeUtf8(t->text), options);
    // World units per atlas pixel: size 0.25 with a line height of 50 gives 0.005. The floor of 1
    // avoids dividing by zero.
    float scale = t->size / std::max(atlas_->lineHeight(), 1.0f);
    // The anchor's offset into the block: for a width of 100, columns 0, 1 and 2 give 0, 50 and
    // 100.
    float ax = layout.width * 0.5f * static_cast<float>(column);
    float ay = layout.height * 0.5f * static_cast<float>(row);
    Mat4 m = t->transform().localToWorldMatrix();
    float rgba[4];
    CopyColor(rgba, t->color, t->color.a);
    for (const text::PlacedGlyph& g : layout.glyphs) {
      auto corner = [&](float x, float y, float u, float v) {
        // Layout y grows downwards and the object's y upwards, hence ay - y.
        Vec3 p = m.MultiplyPoint({(x - ax) * scale, (ay - y) * scale, 0});
        vertices_.push_back({{p.x, p.y, p.z}, {u, v}, {rgba[0], rgba[1], rgba[2], rgba[3]}});
      };
      // Two triangles per glyph, sharing the diagonal from (x0, y0) to (x1, y1).
      corner(g.x0, g.y0, g.u0, g.v0);
      corner(g.x1, g.y0, g.u1, g.v0);
      corner(g.x1, g.y1, g.u1, g.v1);
      corner(g.x0, g.y0, g.u0, g.v0);
      corner(g.x1, g.y1, g.u1, g.v1);
      corner(g.x0, g.y1, g.u0, g.v1);
    }
    stats.textGlyphs += static_cast<int>(layout.glyphs.size());
  }
  if (vertices_.empty()) return;
  // Comes after the loop, so one upload covers the glyphs of all labels.
  UploadAtlas();
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  // Without culling a label shows from behind too, mirrored.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is not written, so the clear parts of a glyph's quad cannot hide things drawn later.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats.drawCalls;
  // These are fixed values, not the saved earlier state: callers get depth writes and culling on,
  // blending off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  // UploadAtlas left unit 1 active.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
