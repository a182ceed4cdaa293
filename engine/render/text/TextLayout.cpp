/*
 * Breaks text into lines, measures them, then walks a pen along each line to emit one rectangle
 * with atlas coordinates per visible glyph. Measuring and placing both go through GlyphAtlas::Get,
 * so laying text out can render glyphs and even clear the atlas. LayoutText therefore watches the
 * reset count around each pass and repeats the pass if it moved.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>
#include <string>

namespace engine::text {

namespace {

float Advance(GlyphAtlas& atlas, char32_t c) {
  if (c == U'\t') return atlas.Get(U' ').advance * 4;
  return atlas.Get(c).advance;
}

// Must add advances and kerning just as the pen loop in LayoutOnce does, or centred and
// right-aligned lines would be shifted.
float LineWidth(GlyphAtlas& atlas, std::u32string_view line) {
  float w = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    w += Advance(atlas, line[i]);
    if (i + 1 < line.size()) w += atlas.Kerning(line[i], line[i + 1]);
  }
  return w;
}

// Splits at '\n' and, with a width, at the last space that keeps a line within it.
std::vector<std::u32string> SplitLines(GlyphAtlas& atlas, std::u32string_view text, float maxWidth) {
  // Starts with one line, so empty text still has a line and the height of one.
  std::vector<std::u32string> lines(1);
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.emplace_back();
      continue;
    }
    std::u32string& line = lines.back();
    line.push_back(c);
    if (maxWidth <= 0 || LineWidth(atlas, line) <= maxWidth) continue;
    size_t space = line.find_last_of(U' ');
    if (space == std::u32string::npos || space == 0) continue;  // one long word stays whole
    // With room for "ab c", adding the d of "ab cd" overflows: the space at 2 is dropped, "ab"
    // stays and "cd" starts the next line. The tail is copied before resize cuts it off, and line
    // must not be used after push_back, which may move the strings.
    std::u32string rest = line.substr(space + 1);
    line.resize(space);
    lines.push_back(std::move(rest));
  }
  return lines;
}

TextLayout LayoutOnce(GlyphAtlas& atlas, std::u32string_view text, const TextLayoutOptions& o) {
  TextLayout out;
  auto lines = SplitLines(atlas, text, o.maxWidth);
  std::vector<float> widths;
  for (const auto& l : lines) widths.push_back(LineWidth(atlas, l));
  out.width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
  float lineStep = atlas.lineHeight() * o.lineSpacing;
  float inv = 1.0f / static_cast<float>(atlas.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::u32string& line = lines[li];
    float x = 0;
    if (o.align == HorizontalAlign::Center) x = (out.width - widths[li]) * 0.5f;
    if (o.align == HorizontalAlign::Right) x = out.width - widths[li];
    // The first baseline lies one ascender below the top. With ascender 40, descender 10 and a
    // step of 50, baselines fall at 40 and 90 and two lines are 100 high.
    float baseline = atlas.ascender() + lineStep * static_cast<float>(li);
    for (size_t i = 0; i < line.size(); ++i) {
      Glyph g = atlas.Get(line[i]);
      if (g.width > 0 && g.height > 0) {
        PlacedGlyph p;
        p.x0 = x + static_cast<float>(g.bearingX);
        p.y0 = baseline - static_cast<float>(g.bearingY);
        p.x1 = p.x0 + static_cast<float>(g.width);
        p.y1 = p.y0 + static_cast<float>(g.height);
        p.u0 = static_cast<float>(g.x) * inv;
        p.v0 = static_cast<float>(g.y) * inv;
        p.u1 = static_cast<float>(g.x + g.width) * inv;
        p.v1 = static_cast<float>(g.y + g.height) * inv;
        out.glyphs.push_back(p);
      }
      x += Advance(atlas, line[i]);
      if (i + 1 < line.size()) x += atlas.Kerning(line[i], line[i + 1]);
    }
  }
  out.lines = static_cast<int>(lines.size());
  out.height = lineStep * static_cast<float>(std::max(out.lines - 1, 0)) + atlas.ascender() + atlas.descender();
  return out;
}

}  // namespace

TextLayout LayoutText(GlyphAtlas& atlas, std::u32string_view text, const TextLayoutOptions& options) {
  // A full atlas is cleared while glyphs are added; lay out again so every
  // rectangle refers to the refilled atlas.
  for (int attempt = 0; attempt < 3; ++attempt) {
    unsigned before = atlas.resets();
    TextLayout layout = LayoutOnce(atlas, text, options);
    if (atlas.resets() == before) return layout;
  }
  return LayoutOnce(atlas, text, options);
}

}  // namespace engine::text
