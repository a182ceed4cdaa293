#pragma once
// A text in its rectangle: Noto Sans with a CJK fallback, '\n' line breaks
// and word wrap at the rectangle's width, nine alignments, an optional best
// fit that shrinks the size until the text fits.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/render/TextAnchor.h"

namespace engine {


// "UpperLeft", "MiddleCenter", ... (UpperLeft for an unknown name).
TextAnchor TextAnchorFromName(const std::string& name);

// One laid-out glyph in canvas units relative to the text rectangle's
// top-left corner (y down), with its atlas coordinates.
struct TextQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextLayoutResult {
  std::vector<TextQuad> quads;
  int lines = 0;
  int missingGlyphs = 0;  // characters no font has
  float width = 0, height = 0;  // canvas units
  float fontSize = 0;           // size used (after best fit)
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  std::string alignment = "UpperLeft";
  bool wrap = true;          // wrap at the rectangle's width
  bool bestFit = false;
  int minSize = 10, maxSize = 40;
  float lineSpacing = 1.0f;

  void SetText(std::string value) { text = std::move(value); }
  const std::string& GetText() const { return text; }

  // The layout of the last frame (the interface system refreshes it).
  const TextLayoutResult& layout() const { return layout_; }

 private:
  friend class UiSystem;
  TextLayoutResult layout_;
  // What layout_ was made from.
  std::string cachedText_;
  float cachedWidth_ = -1, cachedHeight_ = -1;
  int cachedSize_ = -1;
  std::string cachedAlign_;
  bool cachedWrap_ = false, cachedBestFit_ = false;
  float cachedSpacing_ = 0;
  unsigned cachedAtlasResets_ = ~0u;
  int cachedMin_ = 0, cachedMax_ = 0;
};

}  // namespace engine
