#pragma once
// The colour pictures the interface draws this frame, packed into one RGBA8
// atlas (row 0 at the top, uploaded as is). A picture is added on first use
// and kept while its owner holds it; when the atlas is full, pictures no
// longer held are dropped and, if that is not enough, the atlas starts over.
// Pictures larger than kMaxSide are scaled down to fit.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/ui/Sprites.h"

namespace engine {

class PictureAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kMaxSide = 1024;

  // Where the picture lies in the atlas (adding it when new). False for an
  // empty picture.
  bool Place(const std::shared_ptr<const Picture>& picture, SpriteUv& out);

  int size() const { return kSize; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Grows whenever the pixels change.
  unsigned version() const { return version_; }
  // Grows whenever placed pictures move (uvs handed out before are stale).
  unsigned resets() const { return resets_; }
  size_t count() const { return entries_.size(); }
  // Rows changed since the last ClearDirty (y0 < y1), for partial uploads.
  int dirtyY0() const { return dirtyY0_; }
  int dirtyY1() const { return dirtyY1_; }
  void ClearDirty() { dirtyY0_ = kSize; dirtyY1_ = 0; }

 private:
  struct Entry {
    std::weak_ptr<const Picture> picture;
    SpriteUv uv;
  };
  bool Pack(int w, int h, int& x, int& y);
  void Repack();
  void Blit(const Picture& picture, int x, int y, int w, int h);

  std::vector<uint8_t> pixels_;
  std::unordered_map<const Picture*, Entry> entries_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  unsigned version_ = 0;
  unsigned resets_ = 0;
  int dirtyY0_ = kSize, dirtyY1_ = 0;
};

}  // namespace engine
