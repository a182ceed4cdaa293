#pragma once
// An RGBA8 picture in memory (row 0 at the top), e.g. a screenshot.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
  // Pixel at (x, y), y from the top; colour channels 0..1.
  Color At(int x, int y) const;
  // Mean colour over a rectangle (clipped to the picture).
  Color Average(int x, int y, int w, int h) const;
  // Writes a PNG; false with a message in `error` (folder missing, disk full, ...).
  bool WritePng(const std::string& path, std::string& error) const;
};

}  // namespace engine
