#pragma once
// The interface's procedural pictures, drawn once into one coverage atlas
// (one byte a pixel): "circle", "ring", "rounded", "blood", "gear",
// "crosshair", "triangle", "skull", "check" (a tick), "box" (an empty
// square), the silhouettes "bust", "bustCap" (heads and shoulders) and
// "hound" (a dog), and a white block for solid rectangles.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteUv {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the picture's bottom edge
};

class SpriteAtlas {
 public:
  static const SpriteAtlas& Instance();  // built on first use, never changes

  int size() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // row 0 is the bottom
  // False (and the solid block) for an unknown name; the empty name is the solid block.
  bool Find(std::string_view name, SpriteUv& out) const;
  SpriteUv solid() const { return solid_; }

 private:
  SpriteAtlas();
  void Draw(int cell, float (*coverage)(float x, float y));

  static constexpr int kCell = 128;
  int size_ = 512;
  std::vector<uint8_t> pixels_;
  SpriteUv solid_;
  std::vector<std::pair<std::string_view, SpriteUv>> sprites_;
};

}  // namespace engine
