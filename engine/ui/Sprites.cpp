#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Coverage shapes over x, y in -1..1 (1 inside, 0 outside).
float Circle(float x, float y) { return x * x + y * y <= 0.96f ? 1.0f : 0.0f; }

float Ring(float x, float y) {
  float d = std::sqrt(x * x + y * y);
  return d <= 0.98f && d >= 0.78f ? 1.0f : 0.0f;
}

float Rounded(float x, float y) {
  const float r = 0.35f, e = 0.98f - r;
  float dx = std::max(std::fabs(x) - e, 0.0f), dy = std::max(std::fabs(y) - e, 0.0f);
  return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
}

float Blood(float x, float y) {
  // A splash: a body, droplets around it and a few runs downwards.
  static const float blobs[][3] = {{0.0f, 0.1f, 0.45f},  {0.35f, 0.3f, 0.25f}, {-0.4f, 0.25f, 0.22f},
                                   {0.2f, -0.25f, 0.3f}, {-0.25f, -0.2f, 0.25f}, {0.7f, 0.6f, 0.08f},
                                   {-0.7f, 0.55f, 0.1f}, {0.75f, -0.1f, 0.07f}, {-0.8f, -0.35f, 0.06f},
                                   {0.1f, 0.75f, 0.09f}, {0.5f, 0.85f, 0.05f}, {-0.5f, -0.8f, 0.05f}};
  for (const auto& b : blobs) {
    float dx = x - b[0], dy = y - b[1];
    if (dx * dx + dy * dy <= b[2] * b[2]) return 1.0f;
  }
  static const float drips[][3] = {{-0.1f, 0.06f, -0.9f}, {0.22f, 0.05f, -0.7f}, {-0.32f, 0.04f, -0.6f}};
  for (const auto& d : drips)
    if (std::fabs(x - d[0]) <= d[1] && y <= 0.0f && y >= d[2]) return 1.0f;
  return 0.0f;
}

float Gear(float x, float y) {
  float d = std::sqrt(x * x + y * y);
  if (d < 0.3f) return 0.0f;
  float a = std::atan2(y, x);
  float tooth = std::cos(a * 8.0f) > 0.2f ? 0.95f : 0.72f;
  return d <= tooth ? 1.0f : 0.0f;
}

float Crosshair(float x, float y) {
  float ax = std::fabs(x), ay = std::fabs(y);
  bool horizontal = ay <= 0.08f && ax >= 0.25f && ax <= 0.95f;
  bool vertical = ax <= 0.08f && ay >= 0.25f && ay <= 0.95f;
  bool dot = x * x + y * y <= 0.01f;
  return horizontal || vertical || dot ? 1.0f : 0.0f;
}

float Triangle(float x, float y) {  // points right
  return x >= -0.8f && x <= 0.9f && std::fabs(y) <= (0.9f - x) * 0.53f ? 1.0f : 0.0f;
}

// A skull facing the viewer (y up): a round cranium over a narrower jaw,
// with two eye holes, a nose hole and gaps between the teeth.
float Skull(float x, float y) {
  const float cx = x, cy = y - 0.18f;
  const bool cranium = cx * cx + cy * cy <= 0.72f * 0.72f;
  const bool jaw = std::fabs(x) <= 0.42f && y >= -0.8f && y <= -0.2f;
  if (!cranium && !jaw) return 0.0f;
  for (float ex : {-0.3f, 0.3f}) {
    const float dx = x - ex, dy = y - 0.08f;
    if (dx * dx + dy * dy <= 0.2f * 0.2f) return 0.0f;
  }
  if (y <= -0.1f && y >= -0.36f && std::fabs(x) <= (y + 0.36f) * 0.45f) return 0.0f;  // nose, point up
  if (y <= -0.52f)
    for (float tx : {-0.21f, 0.0f, 0.21f})
      if (std::fabs(x - tx) <= 0.035f) return 0.0f;
  return 1.0f;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  float px = ax + t * dx - x, py = ay + t * dy - y;
  return std::sqrt(px * px + py * py);
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

float Check(float x, float y) {  // a tick mark
  return SegmentDistance(x, y, -0.65f, 0.05f, -0.2f, -0.45f) <= 0.13f ||
                 SegmentDistance(x, y, -0.2f, -0.45f, 0.7f, 0.6f) <= 0.13f
             ? 1.0f
             : 0.0f;
}

float Box(float x, float y) {  // an empty square frame
  float m = std::max(std::fabs(x), std::fabs(y));
  return m <= 0.92f && m >= 0.74f ? 1.0f : 0.0f;
}

// Shoulders that fall away from the neck: an ellipse's top flattened into a
// slope, so the figure does not end in a dome.
bool Shoulders(float x, float y, float top, float halfWidth, float slope) {
  if (y > top - std::fabs(x) * slope) return false;
  return InEllipse(x, y, 0.0f, top - 0.72f, halfWidth, 0.78f);
}

// Head and narrow shoulders, the hair full about the head and gathered in a
// high bun.
float Bust(float x, float y) {
  bool head = InEllipse(x, y, 0.0f, 0.3f, 0.23f, 0.3f);
  bool hair = InEllipse(x, y, 0.0f, 0.33f, 0.29f, 0.3f) && y >= 0.12f;
  bool bun = InEllipse(x, y, 0.0f, 0.74f, 0.17f, 0.12f) || InEllipse(x, y, 0.0f, 0.63f, 0.08f, 0.06f);
  bool neck = std::fabs(x) <= 0.1f && y <= 0.05f && y >= -0.4f;
  bool shoulders = Shoulders(x, y, -0.2f, 0.82f, 0.45f);
  return head || hair || bun || neck || shoulders ? 1.0f : 0.0f;
}

// Head with ears, a flat cap whose peak juts out to one side, a thick neck
// and broad, slightly stooping shoulders.
float BustCap(float x, float y) {
  bool head = InEllipse(x, y, 0.0f, 0.22f, 0.25f, 0.31f);
  bool ears = InEllipse(std::fabs(x), y, 0.26f, 0.2f, 0.06f, 0.1f);
  bool crown = InEllipse(x, y, -0.02f, 0.45f, 0.31f, 0.15f) && y >= 0.36f;
  bool peak = x >= 0.1f && x <= 0.56f && y >= 0.36f && y <= 0.44f - (x - 0.1f) * 0.12f;
  bool neck = std::fabs(x) <= 0.15f && y <= 0.0f && y >= -0.4f;
  bool shoulders = Shoulders(x, y, -0.18f, 0.95f, 0.35f);
  return head || ears || crown || peak || neck || shoulders ? 1.0f : 0.0f;
}

// A dog standing, seen from the side, facing right.
float Hound(float x, float y) {
  bool body = InEllipse(x, y, -0.1f, 0.0f, 0.55f, 0.24f);
  bool chest = InEllipse(x, y, 0.3f, 0.05f, 0.2f, 0.26f);
  bool neck = SegmentDistance(x, y, 0.35f, 0.1f, 0.52f, 0.38f) <= 0.12f;
  bool head = InEllipse(x, y, 0.58f, 0.42f, 0.17f, 0.14f);
  bool snout = SegmentDistance(x, y, 0.62f, 0.38f, 0.88f, 0.32f) <= 0.07f;
  bool ear = SegmentDistance(x, y, 0.52f, 0.5f, 0.47f, 0.68f) <= 0.06f;
  bool tail = SegmentDistance(x, y, -0.6f, 0.08f, -0.88f, 0.38f) <= 0.05f;
  bool legs = false;
  for (float lx : {-0.5f, -0.36f, 0.2f, 0.34f})
    legs = legs || SegmentDistance(x, y, lx, -0.05f, lx + 0.02f, -0.7f) <= 0.055f;
  return body || chest || neck || head || snout || ear || tail || legs ? 1.0f : 0.0f;
}

}  // namespace

const SpriteAtlas& SpriteAtlas::Instance() {
  static const SpriteAtlas atlas;
  return atlas;
}

SpriteAtlas::SpriteAtlas() {
  pixels_.assign(static_cast<size_t>(size_ * size_), 0);
  // Cell 0: solid white; sample its middle so filtering never reaches an edge.
  Draw(0, [](float, float) { return 1.0f; });
  float inv = 1.0f / static_cast<float>(size_);
  solid_ = {32 * inv, 32 * inv, 96 * inv, 96 * inv};
  const std::pair<const char*, float (*)(float, float)> shapes[] = {
      {"circle", Circle}, {"ring", Ring},           {"rounded", Rounded},  {"blood", Blood},
      {"gear", Gear},     {"crosshair", Crosshair}, {"triangle", Triangle}, {"skull", Skull},
      {"check", Check},   {"box", Box},             {"bust", Bust},        {"bustCap", BustCap},
      {"hound", Hound}};
  int cell = 1;
  for (const auto& [name, fn] : shapes) {
    Draw(cell, fn);
    int cx = (cell % (size_ / kCell)) * kCell, cy = (cell / (size_ / kCell)) * kCell;
    // Half a pixel in from the cell edges.
    sprites_.push_back({name,
                        {(cx + 0.5f) * inv, (cy + 0.5f) * inv, (cx + kCell - 0.5f) * inv, (cy + kCell - 0.5f) * inv},
                        FindPieces(cell)});
    ++cell;
  }
}

void SpriteAtlas::Draw(int cell, float (*coverage)(float x, float y)) {
  int perRow = size_ / kCell;
  int cx = (cell % perRow) * kCell, cy = (cell / perRow) * kCell;
  const int ss = 4;  // samples per axis, for smooth edges
  for (int py = 0; py < kCell; ++py)
    for (int px = 0; px < kCell; ++px) {
      float sum = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          float x = ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / ss) / kCell) * 2.0f - 1.0f;
          float y = ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / ss) / kCell) * 2.0f - 1.0f;
          sum += coverage(x, y);
        }
      pixels_[static_cast<size_t>((cy + py) * size_ + cx + px)] =
          static_cast<uint8_t>(std::lround(255.0f * sum / (ss * ss)));
    }
}

// A cell holds something when any texel a filtered read inside it can reach
// (its own and a one-texel border) is not empty, and is solid when all of
// them are fully covered.
std::vector<SpritePiece> SpriteAtlas::FindPieces(int cell) const {
  int perRow = size_ / kCell;
  int cx = (cell % perRow) * kCell, cy = (cell / perRow) * kCell;
  const int side = kCell / kPieces;
  enum Kind { Empty, Partial, Full };
  auto kind = [&](int gx, int gy) {
    int x0 = std::max(cx + gx * side - 1, cx), x1 = std::min(cx + (gx + 1) * side + 1, cx + kCell);
    int y0 = std::max(cy + gy * side - 1, cy), y1 = std::min(cy + (gy + 1) * side + 1, cy + kCell);
    int lo = 255, hi = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        int v = pixels_[static_cast<size_t>(y * size_ + x)];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    return hi == 0 ? Empty : lo == 255 ? Full : Partial;
  };
  std::vector<SpritePiece> pieces;
  const float step = 1.0f / kPieces;
  for (int gy = 0; gy < kPieces; ++gy)
    for (int gx = 0; gx < kPieces;) {
      const Kind k = kind(gx, gy);
      if (k == Empty) {
        ++gx;
        continue;
      }
      int end = gx + 1;
      while (end < kPieces && kind(end, gy) == k) ++end;
      pieces.push_back({gx * step, gy * step, end * step, (gy + 1) * step, k == Full});
      gx = end;
    }
  return pieces;
}

bool SpriteAtlas::Find(std::string_view name, SpriteUv& out) const {
  out = solid_;
  if (name.empty()) return true;
  for (const Sprite& s : sprites_)
    if (s.name == name) {
      out = s.uv;
      return true;
    }
  return false;
}

const std::vector<SpritePiece>& SpriteAtlas::Pieces(std::string_view name) const {
  for (const Sprite& s : sprites_)
    if (s.name == name) return s.pieces;
  return whole_;
}

}  // namespace engine
