// Any bytes as interface text: decoded as UTF-8 and laid out with the system
// fonts (a small atlas, so that it fills and refills), wrapped at a width and
// aligned as the first bytes choose. The block and every placed glyph are
// finite rectangles.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/Utf8.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::text::GlyphAtlas atlas(16, 256);
  if (size < 2) return 0;
  engine::text::TextLayoutOptions options;
  options.maxWidth = static_cast<float>(data[0] % 8) * 40.0f;  // 0: no wrapping
  options.align = static_cast<engine::text::HorizontalAlign>(data[1] % 3);
  std::u32string text = engine::text::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  engine::text::TextLayout layout = engine::text::LayoutText(atlas, text, options);
  fuzz::Check(std::isfinite(layout.width) && std::isfinite(layout.height) && layout.width >= 0 && layout.height >= 0,
              "the block has a finite size");
  for (const auto& g : layout.glyphs)
    fuzz::Check(std::isfinite(g.x0) && std::isfinite(g.x1) && std::isfinite(g.y0) && std::isfinite(g.y1) &&
                    g.x0 <= g.x1 && g.y0 <= g.y1,
                "a glyph is a finite rectangle");
  return 0;
}
