#pragma once
// Lays text out in lines with a GlyphAtlas: line breaks at '\n', optional
// word wrap at a width, left / centre / right alignment. Coordinates are
// pixels of the atlas's size with y down: the block's top-left is (0, 0).

#include <string_view>
#include <vector>

#include "engine/render/text/GlyphAtlas.h"

namespace engine::text {

enum class HorizontalAlign { Left, Center, Right };

struct TextLayoutOptions {
  float maxWidth = 0;  // wrap lines longer than this at spaces (0: never wrap)
  HorizontalAlign align = HorizontalAlign::Left;
  float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct PlacedGlyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // rectangle, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, 0..1, v0 at the top edge
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // only glyphs with pixels (no spaces)
  float width = 0;                  // widest line
  float height = 0;                 // all lines
  int lines = 0;
};

TextLayout LayoutText(GlyphAtlas& atlas, std::u32string_view text, const TextLayoutOptions& options = {});

}  // namespace engine::text
