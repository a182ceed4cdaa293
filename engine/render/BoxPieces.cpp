/*
 * Splits large boxes where walls cross them and caches the pieces per renderer. StartFrame sets
 * the frame number and empties the wall list; Of then waits until a box has kept its matrix long
 * enough and calls Cut, which takes the positions on each world axis from Cuts. An empty result
 * means the box stays whole. The walls must be listed before Of is called, since a cut is kept
 * until the box moves or its entry is dropped.
 */
#include "engine/render/BoxPieces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// On a tie the lower axis wins, so a cube gives 0.
int Thinnest(const Bounds& b) {
  int t = 0;
  for (int a = 1; a < 3; ++a)
    if (b.extents[a] < b.extents[t]) t = a;
  return t;
}

bool Touches(const Bounds& a, const Bounds& b) {
  for (int k = 0; k < 3; ++k)
    if (std::fabs(a.center[k] - b.center[k]) > a.extents[k] + b.extents[k] + BoxPieces::kTouch) return false;
  return true;
}

// Drops the cut that leaves the narrowest piece until at most `most` are left.
void Thin(std::vector<float>& cuts, float lo, float hi, size_t most) {
  while (cuts.size() > most) {
    size_t worst = 0;
    float narrowest = 1e30f;
    for (size_t k = 0; k < cuts.size(); ++k) {
      // The outer cuts are measured to the ends of the box. With cuts 2, 3, 8 in 0 to 10 and two
      // allowed, the piece from 2 to 3 is narrowest; the tie between its cuts goes to the first,
      // leaving 3 and 8.
      float before = cuts[k] - (k == 0 ? lo : cuts[k - 1]);
      float after = (k + 1 == cuts.size() ? hi : cuts[k + 1]) - cuts[k];
      if (std::min(before, after) < narrowest) narrowest = std::min(before, after), worst = k;
    }
    cuts.erase(cuts.begin() + static_cast<long>(worst));
  }
}

}  // namespace

bool BoxPieces::Spans(const Bounds& b) {
  // Extents are half-sizes, so the longest side must measure at least twice kMinSpan.
  return std::max(b.extents.x, std::max(b.extents.y, b.extents.z)) >= kMinSpan;
}

std::vector<float> BoxPieces::Cuts(const Bounds& b, int axis, const std::vector<Bounds>& walls) {
  std::vector<float> cuts;
  if (b.extents[axis] < kMinSpan || axis == Thinnest(b)) return cuts;
  const float lo = b.center[axis] - b.extents[axis], hi = b.center[axis] + b.extents[axis];
  for (const Bounds& w : walls) {
    // A wall across the axis: thin along it, long or tall across it.
    if (Thinnest(w) != axis || w.extents[axis] > 0.5f * kMaxWallThickness) continue;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // A half-size of 1 means the wall must be at least 2 units long in one of its other two
    // directions.
    if (std::max(w.extents[u], w.extents[v]) < 1.0f || !Touches(w, b)) continue;
    const float c = w.center[axis];
    if (c - lo < kMinPiece || hi - c < kMinPiece) continue;
    cuts.push_back(c);
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<float> kept;
  for (float c : cuts)
    if (kept.empty() || c - kept.back() >= kMinPiece) kept.push_back(c);
  Thin(kept, lo, hi, kMaxCutsPerAxis);
  return kept;
}

std::vector<BoxPieces::Piece> BoxPieces::Cut(const MeshData& box, const Mat4& localToWorld, const Bounds& b,
                                             const std::vector<Bounds>& walls) {
  std::vector<Piece> pieces;
  // Each world axis: the places it is cut at, from one side of the box to the other.
  std::vector<float> edges[3];
  bool any = false;
  for (int a = 0; a < 3; ++a) {
    std::vector<float> cuts = Cuts(b, a, walls);
    any = any || !cuts.empty();
    edges[a].push_back(b.center[a] - b.extents[a]);
    edges[a].insert(edges[a].end(), cuts.begin(), cuts.end());
    edges[a].push_back(b.center[a] + b.extents[a]);
  }
  if (!any) return pieces;
  // The mesh's axis each world axis runs along, and which way.
  const Bounds local = box.ComputeBounds();
  int localAxis[3] = {0, 1, 2};
  bool reversed[3] = {};
  for (int a = 0; a < 3; ++a)
    for (int l = 0; l < 3; ++l) {
      // Relies on the box being turned by quarter turns only, so that one local axis feeds each
      // world axis; at other angles several entries are nonzero and the last one wins.
      const float m = localToWorld.m[l][a];
      if (std::fabs(m) > 1e-6f) localAxis[a] = l, reversed[a] = m < 0;
    }
  // The mesh's coordinate at a share `f` of the way along world axis `a` (exact at the ends).
  auto toLocal = [&](int a, float f) {
    const int l = localAxis[a];
    const float lo = local.center[l] - local.extents[l], size = 2.0f * local.extents[l];
    // For a mesh from -0.5 to 0.5, a share of 0.25 gives -0.25, or 0.25 when the axis is reversed.
    return reversed[a] ? lo + (1.0f - f) * size : lo + f * size;
  };
  auto share = [&](int a, size_t k) {
    const float lo = edges[a].front(), hi = edges[a].back();
    // Fixed values at both ends keep the outer faces free of rounding, and an uncut flat axis
    // never reaches the division.
    return k == 0 ? 0.0f : (k + 1 == edges[a].size() ? 1.0f : (edges[a][k] - lo) / (hi - lo));
  };
  for (size_t i = 0; i + 1 < edges[0].size(); ++i)
    for (size_t j = 0; j + 1 < edges[1].size(); ++j)
      for (size_t k = 0; k + 1 < edges[2].size(); ++k) {
        const size_t at[3] = {i, j, k};
        Vec3 lo, hi, localLo, localHi;
        for (int a = 0; a < 3; ++a) {
          lo[a] = edges[a][at[a]];
          hi[a] = edges[a][at[a] + 1];
          float l0 = toLocal(a, share(a, at[a])), l1 = toLocal(a, share(a, at[a] + 1));
          localLo[localAxis[a]] = std::min(l0, l1);
          localHi[localAxis[a]] = std::max(l0, l1);
        }
        // Each piece is a full copy of the box in which only the positions change.
        auto mesh = std::make_shared<MeshData>(box);
        for (Vec3& p : mesh->positions)
          for (int l = 0; l < 3; ++l) {
            // The vertex's share of the whole box is mapped onto the piece: for a piece from -0.5
            // to 0, a vertex at 0.5 has share 1 and lands on 0. A flat axis would divide by zero,
            // so it takes 0.5.
            const float f = local.extents[l] > 0 ? (p[l] - (local.center[l] - local.extents[l])) / (2 * local.extents[l]) : 0.5f;
            p[l] = f <= 0.0f ? localLo[l] : (f >= 1.0f ? localHi[l] : localLo[l] + f * (localHi[l] - localLo[l]));
          }
        // The mesh stays in local space, while these bounds are in world space.
        pieces.push_back({std::move(mesh), {(lo + hi) * 0.5f, (hi - lo) * 0.5f}});
      }
  return pieces;
}

void BoxPieces::StartFrame(long frame) {
  frame_ = frame;
  walls_.clear();
  // Every 300 frames, entries unused for longer than that go: at frame 600, one last used at 299
  // is erased and one used at 300 stays.
  if (frame % 300 == 0)
    for (auto it = entries_.begin(); it != entries_.end();) it = it->second.used < frame - 300 ? entries_.erase(it) : ++it;
}

const std::vector<BoxPieces::Piece>& BoxPieces::Of(const MeshRenderer& r, const MeshData& box, const Bounds& b) {
  static const std::vector<Piece> whole;
  if (!Spans(b)) return whole;
  Entry& e = entries_[&r];
  const Mat4& m = r.localToWorld();
  if (e.used == 0) {
    e.matrix = m;
    // Backdated so that a box seen for the first time counts as still and can be cut at once.
    e.moved = frame_ - kStillFrames;
  } else if (std::memcmp(&e.matrix, &m, sizeof(Mat4)) != 0) {
    e.matrix = m;
    e.moved = frame_;
    e.cut = false;
    e.pieces.clear();
  }
  e.used = frame_;
  if (frame_ - e.moved < kStillFrames) return whole;
  // The flag is separate from the pieces because an empty result is valid too; without it, a box
  // that no wall crosses would be worked out again on every call.
  if (!e.cut) {
    e.pieces = Cut(box, e.matrix, b, walls_);
    e.cut = true;
  }
  return e.pieces;
}

}  // namespace engine
