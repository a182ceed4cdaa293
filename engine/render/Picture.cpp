/*
 * Reads single and averaged colours out of the packed RGBA bytes and saves them as a PNG. Average
 * goes through At for each pixel, and both give the clear colour where there is no pixel to read.
 */
#include "engine/render/Picture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

Color Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Color Picture::Average(int x, int y, int w, int h) const {
  // A rectangle partly outside is cut, not padded: x = -2 with w = 5 covers columns 0 to 2, so the
  // mean is over three columns.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  double sum[4] = {0, 0, 0, 0};
  long n = 0;
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) {
      Color c = At(xx, yy);
      sum[0] += c.r;
      sum[1] += c.g;
      sum[2] += c.b;
      sum[3] += c.a;
      ++n;
    }
  if (n == 0) return Color::Clear();
  auto d = static_cast<double>(n);
  return {static_cast<float>(sum[0] / d), static_cast<float>(sum[1] / d), static_cast<float>(sum[2] / d),
          static_cast<float>(sum[3] / d)};
}

bool Picture::WritePng(const std::string& path, std::string& error) const {
  if (empty()) {
    error = "there is no picture to save";
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    error = "cannot write " + path + ": folder " + parent.string() + " does not exist";
    return false;
  }
  // Cleared so that the message cannot pick up an old errno; if it is still 0 after a failure, the
  // reason is left out.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace engine
