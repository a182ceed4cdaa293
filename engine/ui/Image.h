#pragma once
// A picture filling its rectangle: a solid colour, or a procedural sprite
// ("circle", "ring", "rounded", "blood", "gear", "crosshair", "triangle",
// "skull") tinted by the colour. An unknown sprite name draws a solid rectangle.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;  // empty: solid rectangle
  bool preserveAspect = false;
  // Horizontal fill from the left, 0..1 (progress bars).
  float fillAmount = 1.0f;
};

}  // namespace engine
