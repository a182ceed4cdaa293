#pragma once
// Large boxes drawn in pieces. A floor, a ceiling or a long wall spans several
// rooms, and a thing runs every light that reaches any part of it: the floor
// under a hall, a kitchen and a corridor pays for all their lamps on every
// pixel. Cut where the walls of those rooms stand across it, each piece lies
// in one room and runs only the lights that reach it there. A piece is the
// box's own mesh clipped to the piece, in the box's space, so it keeps the
// box's texture coordinates and instance data: the pieces together look
// exactly like the whole. The cuts lie along the middle of a wall, under it,
// and are worked out once while the box stands still. Internal to
// engine/render, no GL.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

class MeshRenderer;
struct MeshData;

class BoxPieces {
 public:
  static constexpr float kMinSpan = 1.5f;       // half-size along an axis worth cutting
  static constexpr float kMaxWallThickness = 0.6f;  // a box thinner than this across an axis may cut it
  static constexpr float kTouch = 0.05f;        // how near a wall must come to the box to cut it
  static constexpr float kMinPiece = 0.5f;      // no piece narrower than this along a cut axis
  static constexpr int kMaxCutsPerAxis = 7;
  static constexpr long kStillFrames = 30;      // a box that moved is drawn whole until still this long

  struct Piece {
    std::shared_ptr<const MeshData> mesh;  // in the box's own space
    Bounds bounds;                         // world
  };

  // The places along `axis` where the walls among `walls` (world bounds of
  // solid boxes square to the axes) cut the box `b`: a wall thin across that
  // axis, touching the box, whose middle lies inside it with room for a
  // piece either side. Sorted, at most kMaxCutsPerAxis.
  static std::vector<float> Cuts(const Bounds& b, int axis, const std::vector<Bounds>& walls);
  // The pieces of the box primitive `box` placed by `localToWorld` (square to
  // the axes) with world bounds `b`, cut by `walls`. Empty when nothing cuts it.
  static std::vector<Piece> Cut(const MeshData& box, const Mat4& localToWorld, const Bounds& b,
                                const std::vector<Bounds>& walls);

  // A frame: StartFrame, then Note for every solid box square to the axes that
  // may cut (its world bounds), then Of for the boxes to draw.
  void StartFrame(long frame);
  void Note(const Bounds& wall) { walls_.push_back(wall); }
  // The pieces to draw `r` (the box primitive, square to the axes, world
  // bounds `b`) as; empty: draw it whole.
  const std::vector<Piece>& Of(const MeshRenderer& r, const MeshData& box, const Bounds& b);
  // Whether a box of world bounds `b` is large enough to be cut.
  static bool Spans(const Bounds& b);

 private:
  struct Entry {
    Mat4 matrix;
    long moved = 0;
    long used = 0;
    bool cut = false;  // the pieces are worked out for `matrix`
    std::vector<Piece> pieces;
  };
  std::unordered_map<const MeshRenderer*, Entry> entries_;
  std::vector<Bounds> walls_;
  long frame_ = 0;
};

}  // namespace engine
