/*
 * Packs pictures into one pixel buffer in rows called shelves, filled left to right and top to
 * bottom. Place returns a cached entry or packs, copies and records a new one; version_ tells
 * users the pixels changed, resets_ that earlier uvs no longer hold.
 */
#include "engine/ui/PictureAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;

void FitSize(const Picture& p, int& w, int& h) {
  w = p.width;
  h = p.height;
  int side = std::max(w, h);
  if (side <= PictureAtlas::kMaxSide) return;
  // A 4096x2 picture becomes 1024x1: the height divides down to 0, and max keeps it at one pixel.
  w = std::max(1, w * PictureAtlas::kMaxSide / side);
  h = std::max(1, h * PictureAtlas::kMaxSide / side);
}
}  // namespace

bool PictureAtlas::Place(const std::shared_ptr<const Picture>& picture, SpriteUv& out) {
  if (!picture || picture->empty()) return false;
  // The key is a bare address that a new picture may reuse after the old one is freed, so the weak
  // pointer must still lead to this very picture.
  if (auto it = entries_.find(picture.get()); it != entries_.end() && !it->second.picture.expired() &&
                                               it->second.picture.lock() == picture) {
    out = it->second.uv;
    return true;
  }
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  int w = 0, h = 0, x = 0, y = 0;
  FitSize(*picture, w, h);
  if (!Pack(w, h, x, y)) {
    Repack();
    if (!Pack(w, h, x, y)) {
      // Even the held pictures leave too little room, so all entries go and each is placed again
      // when next requested.
      entries_.clear();
      shelfX_ = shelfY_ = shelfHeight_ = 0;
      ++resets_;
      if (!Pack(w, h, x, y)) return false;
    }
  }
  Blit(*picture, x, y, w, h);
  const float s = static_cast<float>(kSize);
  // Rows count downwards, so the first corner takes the lower edge, y + h, and the second the
  // upper edge, y.
  Entry entry{picture, {x / s, (y + h) / s, (x + w) / s, y / s}};
  entries_[picture.get()] = entry;
  out = entry.uv;
  ++version_;
  return true;
}

bool PictureAtlas::Pack(int w, int h, int& x, int& y) {
  if (w + kPadding > kSize || h + kPadding > kSize) return false;
  if (shelfX_ + w + kPadding > kSize) {
    // The next shelf starts below the tallest picture of this one, padding included.
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + kPadding);
  return true;
}

// Drops pictures nobody holds and packs the others again from the top.
void PictureAtlas::Repack() {
  std::vector<std::shared_ptr<const Picture>> live;
  for (auto& [key, entry] : entries_)
    if (auto p = entry.picture.lock()) live.push_back(std::move(p));
  entries_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++resets_;
  for (const auto& p : live) {
    int w = 0, h = 0, x = 0, y = 0;
    FitSize(*p, w, h);
    // A picture that no longer fits loses its entry until Place is called for it again.
    if (!Pack(w, h, x, y)) continue;
    Blit(*p, x, y, w, h);
    const float s = static_cast<float>(kSize);
    entries_[p.get()] = Entry{p, {x / s, (y + h) / s, (x + w) / s, y / s}};
  }
  ++version_;
}

void PictureAtlas::Blit(const Picture& p, int x, int y, int w, int h) {
  dirtyY0_ = std::min(dirtyY0_, y);
  dirtyY1_ = std::max(dirtyY1_, y + h);
  for (int row = 0; row < h; ++row) {
    // Nearest-pixel scaling: shrinking 2048 rows to 1024, row 3 reads source row 6.
    int sy = row * p.height / h;
    for (int col = 0; col < w; ++col) {
      int sx = col * p.width / w;
      const uint8_t* src = &p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4];
      uint8_t* dst = &pixels_[(static_cast<size_t>(y + row) * kSize + x + col) * 4];
      std::copy(src, src + 4, dst);
    }
  }
}

}  // namespace engine
