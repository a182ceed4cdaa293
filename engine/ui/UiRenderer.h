#pragma once
// Draws a UiBatch with OpenGL 3.3 in one call: screen pixels to clip space,
// alpha blending, no depth. Needs a current GL context; the GL objects are
// made on the first Draw.

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/UiBatch.h"

namespace engine {

namespace text {
class GlyphAtlas;
}
class SpriteAtlas;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `layoutSize` is the screen size the batch was laid out for; the
  // framebuffer is `width` x `height` pixels.
  void Draw(const UiBatch& batch, const text::GlyphAtlas* glyphs, const SpriteAtlas& sprites, Vec2 layoutSize,
            int width, int height);

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
};

}  // namespace engine
