/*
 * Turns a UTF-8 string into positioned textured quads in the caller's units, with y growing
 * downwards from the top of the box. LayoutUiText decodes the text and hands it to LayoutOnce,
 * which lays it out at the given size or searches for the largest whole size that fits. Both ways
 * go through LayoutAtSize, which breaks lines in atlas pixels and then scales to the requested
 * size. The glyph atlas is shared state that changes while it is being read, since looking up a
 * glyph can refill it, so a finished layout counts just as long as the atlas has not been reset
 * meanwhile.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <vector>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/Utf8.h"

namespace engine {
namespace {

struct Line {
  std::u32string chars;
  float width = 0;  // atlas pixels
};

// Scripts without spaces between words break between any two characters.
bool BreaksAnywhere(char32_t c) {
  // The ranges take in kana, Chinese characters and full-width forms. Hangul syllables, from
  // U+AC00, lie outside them, so Korean text wraps at its spaces.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// A tab is a fixed four spaces wide, not a jump to the next tab stop.
float Advance(text::GlyphAtlas& atlas, char32_t c) {
  if (c == U'\t') return atlas.Get(U' ').advance * 4;
  return atlas.Get(c).advance;
}

float Width(text::GlyphAtlas& atlas, const std::u32string& s) {
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    w += Advance(atlas, s[i]);
    if (i + 1 < s.size()) w += atlas.Kerning(s[i], s[i + 1]);
  }
  return w;
}

void TrimTrailingSpaces(Line& line, text::GlyphAtlas& atlas) {
  while (!line.chars.empty() && line.chars.back() == U' ') line.chars.pop_back();
  // Measured afresh because each dropped space also takes its kerning pair with it.
  line.width = Width(atlas, line.chars);
}

// maxWidth is in atlas pixels, and 0 or less turns wrapping off. Empty text still yields one empty
// line, so it has a height.
std::vector<Line> BreakLines(text::GlyphAtlas& atlas, const std::u32string& text, float maxWidth) {
  std::vector<Line> lines(1);
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.emplace_back();
      continue;
    }
    Line& line = lines.back();
    if (line.chars.empty() && c == U' ' && lines.size() > 1 && maxWidth > 0) continue;  // no leading space after a wrap
    float add = Advance(atlas, c) + (line.chars.empty() ? 0.0f : atlas.Kerning(line.chars.back(), c));
    // An empty line takes any character, however wide, so each wrap makes progress. Spaces may
    // hang over the edge and are trimmed if the line wraps later.
    if (maxWidth <= 0 || line.chars.empty() || line.width + add <= maxWidth || c == U' ') {
      line.chars.push_back(c);
      line.width += add;
      continue;
    }
    // Over the width: wrap at the last space, else before this character.
    size_t space = line.chars.find_last_of(U' ');
    Line next;
    // With 10-pixel glyphs, no kerning and a limit of 50, "ab cde" overflows at "e": the space is
    // at 2, "cd" moves down and the lines become "ab" and "cde". A space at index 0 is no break
    // point, as it would leave an empty line behind.
    if (space != std::u32string::npos && space > 0 && !BreaksAnywhere(c)) {
      next.chars = line.chars.substr(space + 1);
      line.chars.resize(space);
    }
    TrimTrailingSpaces(line, atlas);
    next.chars.push_back(c);
    next.width = Width(atlas, next.chars);
    // Pushed last, because growing the vector may invalidate the reference `line`.
    lines.push_back(std::move(next));
  }
  return lines;
}

TextLayoutResult LayoutAtSize(text::GlyphAtlas& atlas, const std::u32string& text, float size,
                              const UiTextOptions& o) {
  TextLayoutResult out;
  out.fontSize = size;
  float px = static_cast<float>(atlas.pixelSize());
  float g = size / px;  // caller units per atlas pixel
  auto lines = BreakLines(atlas, text, o.wrap && o.box.x > 0 ? o.box.x / g : 0.0f);
  float lineStep = atlas.lineHeight() * o.lineSpacing * g;
  out.lines = static_cast<int>(lines.size());
  out.height = lineStep * static_cast<float>(out.lines);
  for (const auto& l : lines) out.width = std::max(out.width, l.width * g);

  // The anchor's value encodes both directions: 4 gives column 1 and row 1, centred each way.
  int col = static_cast<int>(o.anchor) % 3, row = static_cast<int>(o.anchor) / 3;
  float top = row == 0 ? 0.0f : row == 1 ? (o.box.y - out.height) * 0.5f : o.box.y - out.height;
  // Centre the line box's ink: half the line gap above the ascender.
  float lead = (atlas.lineHeight() - atlas.ascender() - atlas.descender()) * 0.5f * g;
  float inv = 1.0f / static_cast<float>(atlas.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float w = line.width * g;
    float x = col == 0 ? 0.0f : col == 1 ? (o.box.x - w) * 0.5f : o.box.x - w;
    float baseline = top + lead + atlas.ascender() * g + lineStep * static_cast<float>(li);
    for (size_t i = 0; i < line.chars.size(); ++i) {
      char32_t c = line.chars[i];
      const text::Glyph& gl = atlas.Get(c);
      if (!gl.present && c != U' ' && c != U'\t') ++out.missingGlyphs;
      if (gl.width > 0 && gl.height > 0) {
        TextQuad q;
        q.x0 = x + static_cast<float>(gl.bearingX) * g;
        q.y0 = baseline - static_cast<float>(gl.bearingY) * g;
        q.x1 = q.x0 + static_cast<float>(gl.width) * g;
        q.y1 = q.y0 + static_cast<float>(gl.height) * g;
        q.u0 = static_cast<float>(gl.x) * inv;
        q.v0 = static_cast<float>(gl.y) * inv;
        q.u1 = static_cast<float>(gl.x + gl.width) * inv;
        q.v1 = static_cast<float>(gl.y + gl.height) * inv;
        out.quads.push_back(q);
      }
      x += Advance(atlas, c) * g;
      if (i + 1 < line.chars.size()) x += atlas.Kerning(c, line.chars[i + 1]) * g;
    }
  }
  return out;
}

bool Fits(const TextLayoutResult& r, const UiTextOptions& o) {
  return r.height <= o.box.y + 0.01f && r.width <= o.box.x + 0.01f;
}

TextLayoutResult LayoutOnce(text::GlyphAtlas& atlas, const std::u32string& text, const UiTextOptions& o) {
  if (!o.bestFit) return LayoutAtSize(atlas, text, o.fontSize, o);
  // The largest whole size in [min, max] that fits; the minimum when none does.
  int lo = static_cast<int>(std::max(1.0f, o.minSize)), hi = static_cast<int>(std::max(o.maxSize, o.minSize));
  TextLayoutResult best = LayoutAtSize(atlas, text, static_cast<float>(lo), o);
  while (lo < hi) {
    // Rounding up keeps the search moving: with lo 10 and hi 11, rounding down would try 10 again
    // for ever.
    int mid = (lo + hi + 1) / 2;
    TextLayoutResult r = LayoutAtSize(atlas, text, static_cast<float>(mid), o);
    if (Fits(r, o)) {
      lo = mid;
      best = std::move(r);
    } else {
      hi = mid - 1;
    }
  }
  if (best.fontSize != static_cast<float>(lo)) best = LayoutAtSize(atlas, text, static_cast<float>(lo), o);
  return best;
}

}  // namespace

TextLayoutResult LayoutUiText(text::GlyphAtlas& atlas, const std::string& utf8, const UiTextOptions& options) {
  std::u32string text = text::DecodeUtf8(utf8);
  // Glyphs added while laying out may refill a full atlas; lay out again so
  // every quad refers to the atlas as it is now.
  for (int attempt = 0; attempt < 3; ++attempt) {
    unsigned before = atlas.resets();
    TextLayoutResult r = LayoutOnce(atlas, text, options);
    if (atlas.resets() == before) return r;
  }
  return LayoutOnce(atlas, text, options);
}

}  // namespace engine
