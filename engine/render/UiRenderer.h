#pragma once
// Draws the interface's UiBatch with OpenGL 3.3, one call per run of quads
// with the same texture: screen pixels to clip space, alpha blending, no
// depth. The interface builds the batch and hands it over with its two
// coverage textures (sprites and glyphs). Opaque solid quads are filled by
// clears; a batch that hides the whole framebuffer (a menu over its backdrop)
// is drawn once into a picture of its own and copied from it for as long as
// its quads and textures stay the same. Needs a current GL context; the GL
// objects are made on the first Draw.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiBatch.h"

namespace engine {

namespace text {
class GlyphAtlas;
}

// A square one-channel coverage texture (row 0 at the bottom) that never changes.
struct UiCoverage {
  int size = 0;
  const std::vector<uint8_t>* pixels = nullptr;
};

// The interface's colour pictures: a square RGBA8 texture (row 0 uploaded
// first) that changes now and then; `version` grows with every change and
// rows dirtyY0..dirtyY1 (exclusive) hold what changed since the last Draw.
struct UiPictures {
  int size = 0;
  const std::vector<uint8_t>* pixels = nullptr;
  unsigned version = 0;
  int dirtyY0 = 0, dirtyY1 = 0;
};

// A rectangle of framebuffer pixels (origin bottom-left).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

class UiRenderer {
 public:
  // The part of a `width` x `height` framebuffer that the batch's opaque solid
  // quads leave showing, as one rectangle: the quads that span it from edge
  // to edge cut it down (a curtain, a full-screen panel). Empty when they
  // hide all of it. What lies outside is not worth drawing under the batch.
  static PixelRect Uncovered(const UiBatch& batch, Vec2 layoutSize, int width, int height);

  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `layoutSize` is the screen size the batch was laid out for; the
  // framebuffer is `width` x `height` pixels. `sprites` is read on the first
  // Draw only; `glyphs` (may be null) is uploaded again whenever it grows.
  void Draw(const UiBatch& batch, const text::GlyphAtlas* glyphs, UiCoverage sprites, Vec2 layoutSize, int width,
            int height) {
    Draw(batch, glyphs, sprites, UiPictures{}, layoutSize, width, height);
  }
  // The same with the colour pictures (quads of UiTexture::Pictures).
  void Draw(const UiBatch& batch, const text::GlyphAtlas* glyphs, UiCoverage sprites, const UiPictures& pictures,
            Vec2 layoutSize, int width, int height);
  // The last Draw copied its picture from the one before (the batch hides
  // everything under it and nothing in it changed).
  bool reusedLastPicture() const { return reused_; }

 private:
  void DrawBatch(const UiBatch& batch, Vec2 layoutSize, int width, int height);
  bool reused_ = false;
  struct Gl;
  std::unique_ptr<Gl> gl_;
};

}  // namespace engine
