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

// A part of a picture as fractions of its width and height (y up, 0..1).
struct SpritePiece {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  bool solid = false;  // fully covered: drawn as a plain colour, no texture read
};

class SpriteAtlas {
 public:
  static const SpriteAtlas& Instance();  // built on first use, never changes

  int size() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // row 0 is the bottom
  // False (and the solid block) for an unknown name; the empty name is the solid block.
  bool Find(std::string_view name, SpriteUv& out) const;
  SpriteUv solid() const { return solid_; }
  // The picture cut into kPieces x kPieces cells, the empty cells left out
  // and the fully covered ones marked solid (each row's neighbouring cells of
  // a kind joined): drawing these pieces instead of the whole picture gives
  // the same pixels, leaves the empty area alone and reads no texture where
  // it is solid, which matters for pictures stretched over the screen. The
  // whole picture for the solid block or an unknown name.
  const std::vector<SpritePiece>& Pieces(std::string_view name) const;
  static constexpr int kPieces = 16;

 private:
  SpriteAtlas();
  void Draw(int cell, float (*coverage)(float x, float y));
  std::vector<SpritePiece> FindPieces(int cell) const;

  static constexpr int kCell = 128;
  int size_ = 512;
  std::vector<uint8_t> pixels_;
  SpriteUv solid_;
  struct Sprite {
    std::string_view name;
    SpriteUv uv;
    std::vector<SpritePiece> pieces;
  };
  std::vector<Sprite> sprites_;
  std::vector<SpritePiece> whole_{SpritePiece{}};
};

}  // namespace engine
