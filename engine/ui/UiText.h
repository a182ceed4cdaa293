#pragma once
// Interface text layout over the shared glyph atlas: '\n' breaks, wrapping at
// spaces (or between any two characters of a word too long for the line and
// of Japanese text), nine alignments, optional best fit.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
namespace text {
class GlyphAtlas;
}

struct UiTextOptions {
  float fontSize = 14;
  Vec2 box{};  // width and height the text is placed in (units of fontSize)
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float minSize = 10, maxSize = 40;
};

TextLayoutResult LayoutUiText(text::GlyphAtlas& atlas, const std::string& utf8, const UiTextOptions& options);

}  // namespace engine
