/*
 * Copies the bound framebuffer into a picture, turns it upright by swapping rows in place, and
 * makes it opaque. A size of zero or less gives an empty picture without touching GL.
 */
#include "engine/render/GlFramebuffer.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace engine::gl {

Picture ReadFramebufferPixels(int width, int height) {
  Picture img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  img.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL's rows start at the bottom; pictures start at the top.
  size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(rowBytes);
  // Stops at the middle: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &img.rgba[static_cast<size_t>(y) * rowBytes];
    uint8_t* b = &img.rgba[static_cast<size_t>(height - 1 - y) * rowBytes];
    std::memcpy(tmp.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, tmp.data(), rowBytes);
  }
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // screenshots are opaque
  return img;
}

}  // namespace engine::gl
