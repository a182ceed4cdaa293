/*
 * Builds a skinnable figure from a signed distance model, with Sculpt driving the steps.
 * ExtractSurface lays a Grid over the model and feeds every cube to a SurfaceBuilder,
 * SimplifySurface thins the result, and SplitAndWeigh cuts it by material and gives each vertex
 * its bones. Grid fills its cache of distances while it is being read, even through const methods,
 * so one grid cannot be shared between threads. The order matters: simplifying resets the normals
 * to zero, and SplitAndWeigh computes them again before it cuts. SkinPositions and IsClosedSurface
 * work on finished meshes, apart from that path.
 */
#include "engine/sculpt/Sculpt.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace engine {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "meshoptimizer reads positions as packed floats");

namespace {

// The six tetrahedra of a cube around its diagonal 0-7; corner c sits at
// (c & 1, c >> 1 & 1, c >> 2 & 1). The split is the same in every cube, so
// the faces neighbouring cubes share are cut the same way.
constexpr int kTetrahedra[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7},
                                   {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};

Vec3 CornerOffset(int c) {
  return {static_cast<float>(c & 1), static_cast<float>(c >> 1 & 1), static_cast<float>(c >> 2 & 1)};
}

// Cubes are grouped in blocks of kBlock per side; a block whose centre lies
// farther from the surface than its half-diagonal (with a margin for the
// blends, which pull the field in) holds no surface and is skipped, so only
// the nodes near the surface are ever evaluated.
constexpr int kBlock = 4;

struct Grid {
  const SdfModel* model = nullptr;
  Vec3 origin{};
  float cell = 0.01f;
  int nx = 0, ny = 0, nz = 0;          // cubes per axis (nodes: one more)
  int bx = 0, by = 0, bz = 0;          // blocks per axis
  mutable std::vector<float> values;   // per node, NaN until evaluated
  std::vector<uint8_t> nearSurface;    // per block

  // x runs fastest. With nx = 10 and ny = 5, node (2, 3, 1) is 2 + 11 * (3 + 6 * 1) = 101;
  // Position undoes this with 101 % 11 = 2 and 101 / 11 = 9, then 9 % 6 = 3 and 9 / 6 = 1.
  uint32_t Node(int i, int j, int k) const {
    return static_cast<uint32_t>(i + (nx + 1) * (j + (ny + 1) * k));
  }
  Vec3 Position(uint32_t node) const {
    int i = static_cast<int>(node % static_cast<uint32_t>(nx + 1));
    int rest = static_cast<int>(node / static_cast<uint32_t>(nx + 1));
    int j = rest % (ny + 1), k = rest / (ny + 1);
    return origin + Vec3{float(i), float(j), float(k)} * cell;
  }
  float Value(uint32_t node) const {
    float& v = values[node];
    // NaN means not evaluated yet. A node can belong to eight cubes and is read many times, so its
    // distance is computed on the first read and kept.
    if (std::isnan(v)) {
      int i = static_cast<int>(node % static_cast<uint32_t>(nx + 1));
      int rest = static_cast<int>(node / static_cast<uint32_t>(nx + 1));
      int j = rest % (ny + 1), k = rest / (ny + 1);
      v = model->Distance(Position(node));
      // The outer nodes are outside by construction (the bounds have a
      // margin); forcing them positive keeps the surface closed whatever the model.
      if (i == 0 || j == 0 || k == 0 || i == nx || j == ny || k == nz) v = std::max(v, cell);
    }
    return v;
  }
  bool BlockNearSurface(int i, int j, int k) const {
    size_t b = static_cast<size_t>(i / kBlock + bx * (j / kBlock + by * (k / kBlock)));
    return nearSurface[b] != 0;
  }
};

Grid SampleGrid(const SdfModel& model, float cellSize) {
  Grid g;
  g.model = &model;
  g.cell = cellSize;
  // The two-cell margin puts the outer nodes clear of the parts, so forcing them positive in Value
  // does not cut into the shape.
  Bounds b = model.ComputeBounds(cellSize * 2.0f);
  g.origin = b.min();
  g.nx = std::max(1, static_cast<int>(std::ceil(b.size().x / cellSize)));
  g.ny = std::max(1, static_cast<int>(std::ceil(b.size().y / cellSize)));
  g.nz = std::max(1, static_cast<int>(std::ceil(b.size().z / cellSize)));
  g.values.assign(static_cast<size_t>(g.nx + 1) * (g.ny + 1) * (g.nz + 1), std::nanf(""));
  // Rounded up: 10 cubes need (10 + 3) / 4 = 3 blocks, the last only partly filled.
  g.bx = (g.nx + kBlock - 1) / kBlock;
  g.by = (g.ny + kBlock - 1) / kBlock;
  g.bz = (g.nz + kBlock - 1) / kBlock;
  g.nearSurface.assign(static_cast<size_t>(g.bx) * g.by * g.bz, 0);
  const float side = kBlock * cellSize;
  // The half-diagonal of a block is about 3.46 cells; half as much again plus two cells gives
  // about 7.2 cells, or 0.086 m at the default cell of 0.012. A smaller reach can drop blocks the
  // surface passes through and leave holes.
  const float reach = 0.5f * std::sqrt(3.0f) * side * 1.5f + 2.0f * cellSize;
  for (int k = 0; k < g.bz; ++k)
    for (int j = 0; j < g.by; ++j)
      for (int i = 0; i < g.bx; ++i) {
        Vec3 centre = g.origin + Vec3{i + 0.5f, j + 0.5f, k + 0.5f} * side;
        // The absolute value also skips blocks deep inside the model, not just those far outside.
        g.nearSurface[static_cast<size_t>(i + g.bx * (j + g.by * k))] =
            std::fabs(model.Distance(centre)) <= reach ? 1 : 0;
      }
  return g;
}

// Turns grid cubes into one indexed mesh. Call Cube for the cubes, then Take once, which moves the
// mesh out. The grid is held by reference and must outlive the builder.
class SurfaceBuilder {
 public:
  explicit SurfaceBuilder(const Grid& g) : g_(g) {}

  void Cube(int i, int j, int k) {
    if (!g_.BlockNearSurface(i, j, k)) return;
    uint32_t nodes[8];
    Vec3 corners[8];
    int inside = 0;
    for (int c = 0; c < 8; ++c) {
      nodes[c] = g_.Node(i + (c & 1), j + (c >> 1 & 1), k + (c >> 2 & 1));
      corners[c] = CornerOffset(c);
      // Inside means strictly below zero, here and in Tetrahedron, so a distance of exactly zero
      // counts as outside in both.
      if (g_.Value(nodes[c]) < 0.0f) ++inside;
    }
    if (inside == 0 || inside == 8) return;
    for (const auto& tet : kTetrahedra) {
      uint32_t n[4];
      Vec3 at[4];
      for (int v = 0; v < 4; ++v) {
        n[v] = nodes[tet[v]];
        at[v] = corners[tet[v]];
      }
      Tetrahedron(n, at);
    }
  }

  MeshData Take() { return std::move(mesh_); }

 private:
  uint32_t EdgeVertex(uint32_t a, uint32_t b) {
    // Sorting the ends gives one key whichever cube or tetrahedron asks, so all triangles around
    // an edge share one vertex; without it the mesh would come apart along its edges.
    if (a > b) std::swap(a, b);
    uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    auto it = edges_.find(key);
    if (it != edges_.end()) return it->second;
    float va = g_.Value(a), vb = g_.Value(b);
    // Where the distance crosses zero along the edge: -0.003 and 0.009 give -0.003 / -0.012 =
    // 0.25. One end is below zero and the other is not, so the divisor is never zero. The clamp
    // keeps the point off the nodes, where vertices of several edges would fall together into
    // triangles of no area.
    float t = std::clamp(va / (va - vb), 0.01f, 0.99f);
    auto index = static_cast<uint32_t>(mesh_.positions.size());
    mesh_.positions.push_back(Lerp(g_.Position(a), g_.Position(b), t));
    edges_.emplace(key, index);
    return index;
  }

  // Emits the triangle of edge points (in[x], out[x]), wound so that it faces
  // away from the inside corners. The winding is decided on the lattice
  // (edge midpoints), so it depends on the case alone and neighbouring
  // triangles always agree.
  void Triangle(const uint32_t (&na)[3], const uint32_t (&nb)[3], const Vec3 (&pa)[3],
                const Vec3 (&pb)[3], Vec3 outward) {
    Vec3 m[3];
    uint32_t idx[3];
    for (int v = 0; v < 3; ++v) {
      m[v] = (pa[v] + pb[v]) * 0.5f;
      idx[v] = EdgeVertex(na[v], nb[v]);
    }
    if (Dot(Cross(m[1] - m[0], m[2] - m[0]), outward) < 0.0f) std::swap(idx[1], idx[2]);
    mesh_.indices.insert(mesh_.indices.end(), {idx[0], idx[1], idx[2]});
  }

  void Tetrahedron(const uint32_t (&n)[4], const Vec3 (&at)[4]) {
    int in[4], out[4], ni = 0, no = 0;
    for (int v = 0; v < 4; ++v) (g_.Value(n[v]) < 0.0f ? in[ni++] : out[no++]) = v;
    if (ni == 0 || no == 0) return;
    Vec3 inMean{}, outMean{};
    for (int v = 0; v < ni; ++v) inMean += at[in[v]] / float(ni);
    for (int v = 0; v < no; ++v) outMean += at[out[v]] / float(no);
    Vec3 outward = outMean - inMean;
    if (ni == 1 || no == 1) {
      // One corner apart from the other three: a single triangle.
      int lone = ni == 1 ? in[0] : out[0];
      const int* others = ni == 1 ? out : in;
      // When the lone corner is the outside one, these pairs run from outside to inside. That
      // changes nothing: EdgeVertex sorts its ends, and a midpoint is the same either way.
      uint32_t na[3] = {n[lone], n[lone], n[lone]};
      uint32_t nb[3] = {n[others[0]], n[others[1]], n[others[2]]};
      Vec3 pa[3] = {at[lone], at[lone], at[lone]};
      Vec3 pb[3] = {at[others[0]], at[others[1]], at[others[2]]};
      Triangle(na, nb, pa, pb, outward);
      return;
    }
    // Two and two: a quad through edges i0o0, i0o1, i1o1, i1o0.
    int i0 = in[0], i1 = in[1], o0 = out[0], o1 = out[1];
    {
      // Both triangles share the diagonal from i0o0 to i1o1. It runs through the inside of the
      // tetrahedron, so neighbours never have to agree on it.
      uint32_t na[3] = {n[i0], n[i0], n[i1]}, nb[3] = {n[o0], n[o1], n[o1]};
      Vec3 pa[3] = {at[i0], at[i0], at[i1]}, pb[3] = {at[o0], at[o1], at[o1]};
      Triangle(na, nb, pa, pb, outward);
    }
    {
      uint32_t na[3] = {n[i0], n[i1], n[i1]}, nb[3] = {n[o0], n[o1], n[o0]};
      Vec3 pa[3] = {at[i0], at[i1], at[i1]}, pb[3] = {at[o0], at[o1], at[o0]};
      Triangle(na, nb, pa, pb, outward);
    }
  }

  const Grid& g_;
  MeshData mesh_;
  std::unordered_map<uint64_t, uint32_t> edges_;
};

// Keeps the vertices the index list uses, in the order it uses them.
void CompactVertices(MeshData& mesh) {
  std::vector<unsigned int> remap(mesh.positions.size());
  size_t count = meshopt_optimizeVertexFetchRemap(remap.data(), mesh.indices.data(),
                                                  mesh.indices.size(), mesh.positions.size());
  meshopt_remapIndexBuffer(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
  std::vector<Vec3> positions(count);
  meshopt_remapVertexBuffer(positions.data(), mesh.positions.data(), mesh.positions.size(),
                            sizeof(Vec3), remap.data());
  mesh.positions = std::move(positions);
  // Placeholders of the right length, which SplitAndWeigh relies on when it writes normals by
  // vertex number.
  mesh.normals.assign(count, Vec3{});
  mesh.uvs.clear();
}

struct BoneWeight {
  int bone;
  float weight;
};

// Up to four bones for a point: each bone scores by how near its nearest part
// is compared with the nearest part of all, fading over `falloff` metres.
std::vector<BoneWeight> WeighPoint(const SdfModel& model, const std::vector<int>& partBone,
                                   size_t boneCount, Vec3 p, float falloff) {
  std::vector<float> nearest(boneCount, 1e9f);
  float dmin = 1e9f;
  for (size_t i = 0; i < model.parts.size(); ++i) {
    if (model.parts[i].carve) continue;
    float d = model.parts[i].Distance(p);
    auto& slot = nearest[static_cast<size_t>(partBone[i])];
    slot = std::min(slot, d);
    dmin = std::min(dmin, d);
  }
  std::vector<BoneWeight> all;
  for (size_t b = 0; b < boneCount; ++b) {
    // Still at the start value, so the bone has no solid part; carved parts earn it no weight.
    if (nearest[b] > 1e8f) continue;
    // The nearest bone scores exactly 1. With a falloff of 0.025, a bone 0.025 m farther scores
    // exp(-1) = 0.37, and the pair end up near 0.73 and 0.27. The cut at 0.02 comes about 3.9
    // falloffs out. The falloff has to be above zero.
    float w = std::exp(-std::max(nearest[b] - dmin, 0.0f) / falloff);
    if (w > 0.02f) all.push_back({static_cast<int>(b), w});
  }
  std::sort(all.begin(), all.end(), [](auto& x, auto& y) { return x.weight > y.weight; });
  // Strongest first, so this drops the weakest. Dividing by the sum must come after, or the
  // weights would no longer add up to 1.
  if (all.size() > 4) all.resize(4);
  float sum = 0.0f;
  for (auto& w : all) sum += w.weight;
  for (auto& w : all) w.weight /= sum;
  return all;
}

SculptedPiece CutPiece(const MeshData& surface, const std::vector<uint32_t>& triangles,
                       int material) {
  SculptedPiece piece;
  piece.material = material;
  std::unordered_map<uint32_t, uint32_t> local;
  for (uint32_t t : triangles)
    for (int v = 0; v < 3; ++v) {
      uint32_t src = surface.indices[t * 3 + static_cast<uint32_t>(v)];
      // A vertex gets its piece number the first time a triangle uses it. One on the border of two
      // materials is copied into both pieces with the same position and normal, and its weights
      // agree too because they depend on position alone, so the seam stays shut when the figure
      // bends.
      auto [it, added] = local.emplace(src, static_cast<uint32_t>(piece.mesh.positions.size()));
      if (added) {
        piece.mesh.positions.push_back(surface.positions[src]);
        piece.mesh.normals.push_back(surface.normals[src]);
      }
      piece.mesh.indices.push_back(it->second);
    }
  piece.mesh.uvs.assign(piece.mesh.positions.size(), Vec2{});
  // Textures are laid on by position (per world unit), as on the primitives.
  piece.mesh.boxProjectedUVs = true;
  return piece;
}

// Edge collapses can fold two triangles onto the same three vertices (a
// flap of no volume); such pairs are removed, which leaves the rest closed.
void RemoveFlaps(std::vector<uint32_t>& indices) {
  std::unordered_map<uint64_t, std::vector<size_t>> byCorners;
  auto sortedKey = [](uint32_t a, uint32_t b, uint32_t c) {
    uint32_t v[3] = {a, b, c};
    std::sort(v, v + 3);
    // Different corners can give the same key, so it only gathers candidates and sameCorners
    // decides.
    return (static_cast<uint64_t>(v[0]) * 2654435761u) ^ (static_cast<uint64_t>(v[1]) << 21) ^
           (static_cast<uint64_t>(v[2]) << 42);
  };
  const size_t count = indices.size() / 3;
  for (size_t t = 0; t < count; ++t)
    byCorners[sortedKey(indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2])].push_back(t);
  std::vector<bool> drop(count, false);
  auto sameCorners = [&](size_t x, size_t y) {
    uint32_t a[3] = {indices[x * 3], indices[x * 3 + 1], indices[x * 3 + 2]};
    uint32_t b[3] = {indices[y * 3], indices[y * 3 + 1], indices[y * 3 + 2]};
    std::sort(a, a + 3);
    std::sort(b, b + 3);
    return std::equal(a, a + 3, b);
  };
  // Triangles go in pairs, whatever their winding: of three on the same corners the first two are
  // dropped and the third stays, since a dropped one is not matched again.
  for (auto& [key, tris] : byCorners)
    for (size_t i = 0; i < tris.size(); ++i)
      for (size_t j = i + 1; j < tris.size(); ++j)
        if (!drop[tris[i]] && !drop[tris[j]] && sameCorners(tris[i], tris[j]))
          drop[tris[i]] = drop[tris[j]] = true;
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  for (size_t t = 0; t < count; ++t)
    if (!drop[t]) kept.insert(kept.end(), {indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]});
  indices = std::move(kept);
}

// Normals from the model, then one piece per material (each triangle shows
// the material of the part nearest its centre) with every vertex weighted to
// its bones.
std::vector<SculptedPiece> SplitAndWeigh(MeshData& surface, const SdfModel& model,
                                         const std::vector<std::string>& bones, const SculptOptions& options) {
  std::vector<SculptedPiece> pieces;
  for (size_t v = 0; v < surface.positions.size(); ++v)
    surface.normals[v] = model.Normal(surface.positions[v]);
  surface.uvs.assign(surface.positions.size(), Vec2{});

  // Each triangle shows the material of the part nearest its centre.
  std::vector<std::vector<uint32_t>> byMaterial(model.materials.size());
  for (uint32_t t = 0; t < surface.triangleCount(); ++t) {
    const auto& idx = surface.indices;
    Vec3 c = (surface.positions[idx[t * 3]] + surface.positions[idx[t * 3 + 1]] +
              surface.positions[idx[t * 3 + 2]]) / 3.0f;
    int part = model.NearestPart(c);
    int material = part < 0 ? 0 : model.parts[static_cast<size_t>(part)].material;
    // A triangle whose material number is out of range goes into no piece, though it stays in the
    // surface.
    if (material >= 0 && static_cast<size_t>(material) < byMaterial.size())
      byMaterial[static_cast<size_t>(material)].push_back(t);
  }

  std::vector<int> partBone(model.parts.size());
  // The list must contain each part's bone, as the one from model.Bones() does; a missing name
  // would give bones.size(), one past the end of WeighPoint's array.
  for (size_t i = 0; i < model.parts.size(); ++i)
    partBone[i] = static_cast<int>(std::find(bones.begin(), bones.end(), model.parts[i].bone) -
                                   bones.begin());
  for (size_t m = 0; m < byMaterial.size(); ++m) {
    // Materials that show nowhere give no piece, so match a piece by its material field and not by
    // its place in the list.
    if (byMaterial[m].empty()) continue;
    SculptedPiece piece = CutPiece(surface, byMaterial[m], static_cast<int>(m));
    for (Vec3 p : piece.mesh.positions) {
      // Slots past the bones found stay at bone 0 with weight 0.
      std::array<uint8_t, 4> ids{};
      std::array<float, 4> weights{};
      auto found = WeighPoint(model, partBone, bones.size(), p, options.weightFalloff);
      for (size_t k = 0; k < found.size(); ++k) {
        ids[k] = static_cast<uint8_t>(found[k].bone);
        weights[k] = found[k].weight;
      }
      piece.bones.push_back(ids);
      piece.weights.push_back(weights);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

MeshData ExtractSurface(const SdfModel& model, float cellSize) {
  if (model.parts.empty() || cellSize <= 0.0f) return {};
  Grid grid = SampleGrid(model, cellSize);
  SurfaceBuilder builder(grid);
  for (int k = 0; k < grid.nz; ++k)
    for (int j = 0; j < grid.ny; ++j)
      for (int i = 0; i < grid.nx; ++i) builder.Cube(i, j, k);
  MeshData mesh = builder.Take();
  mesh.RecalculateNormals();
  return mesh;
}

void SimplifySurface(MeshData& mesh, size_t triangleBudget, float error) {
  if (mesh.empty()) return;
  std::vector<uint32_t> out(mesh.indices.size());
  float target = error;
  // Each try starts again from the full index list with double the allowed error: 0.004, 0.008 and
  // so on to 0.128 at the defaults. The first result within the budget is taken; the sixth is kept
  // even when it is still over, so the budget is a goal rather than a guarantee.
  for (int attempt = 0; attempt < 6; ++attempt, target *= 2.0f) {
    size_t n = meshopt_simplify(out.data(), mesh.indices.data(), mesh.indices.size(),
                                &mesh.positions[0].x, mesh.positions.size(), sizeof(Vec3),
                                triangleBudget * 3, target, 0, nullptr);
    if (n / 3 <= triangleBudget || attempt == 5) {
      out.resize(n);
      break;
    }
  }
  mesh.indices = std::move(out);
  // The order matters from here: flaps go first so that vertices only they used are dropped, and
  // the cache order has to be settled before CompactVertices numbers vertices by first use.
  RemoveFlaps(mesh.indices);
  meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(),
                              mesh.positions.size());
  CompactVertices(mesh);
}

SculptedFigure Sculpt(const SdfModel& model, const SculptOptions& options) {
  auto start = std::chrono::steady_clock::now();
  SculptedFigure fig;
  fig.bones = model.Bones();
  fig.materials = model.materials;
  auto ms = [](auto from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
  };
  fig.surface = ExtractSurface(model, options.cellSize);
  fig.extractMilliseconds = ms(start);
  fig.extractedTriangles = fig.surface.triangleCount();
  auto simplifyStart = std::chrono::steady_clock::now();
  SimplifySurface(fig.surface, options.triangleBudget, options.simplifyError);
  fig.simplifyMilliseconds = ms(simplifyStart);
  fig.pieces = SplitAndWeigh(fig.surface, model, fig.bones, options);
  // The far copy starts from the simplified surface with four times the error (0.016 by default).
  // A budget at or above the triangles already left would gain nothing, so farPieces stays empty.
  if (options.farTriangleBudget > 0 && options.farTriangleBudget < fig.surface.triangleCount()) {
    fig.farSurface = fig.surface;
    SimplifySurface(fig.farSurface, options.farTriangleBudget, options.simplifyError * 4.0f);
    fig.farPieces = SplitAndWeigh(fig.farSurface, model, fig.bones, options);
  }
  fig.buildMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return fig;
}

std::vector<Vec3> SkinPositions(const SculptedPiece& piece, const std::vector<Mat4>& boneTransforms) {
  std::vector<Vec3> out(piece.mesh.positions.size());
  for (size_t v = 0; v < out.size(); ++v) {
    Vec3 p = piece.mesh.positions[v];
    Vec3 sum{};
    for (int k = 0; k < 4; ++k) {
      float w = piece.weights[v][static_cast<size_t>(k)];
      size_t b = piece.bones[v][static_cast<size_t>(k)];
      // A skipped bone's share is not given to the others, so transforms should cover every
      // weighted bone. With two bones at 0.5, one still and one moved by 2, the vertex moves by 1.
      if (w <= 0.0f || b >= boneTransforms.size()) continue;
      sum += boneTransforms[b].MultiplyPoint(p) * w;
    }
    out[v] = sum;
  }
  return out;
}

std::vector<Vec3> SkinPositions(const MeshData& mesh, const std::vector<Mat4>& boneTransforms) {
  std::vector<Vec3> out(mesh.positions.size());
  for (size_t v = 0; v < out.size() && v < mesh.skin.size(); ++v) {
    Vec3 sum{};
    for (size_t k = 0; k < 4; ++k) {
      float w = mesh.skin[v].weights[k];
      size_t b = mesh.skin[v].bones[k];
      if (w <= 0.0f || b >= boneTransforms.size()) continue;
      sum += boneTransforms[b].MultiplyPoint(mesh.positions[v]) * w;
    }
    out[v] = sum;
  }
  return out;
}

// Records each triangle side as a directed edge and looks for its reverse. Matching is by vertex
// number, so two vertices at the same place leave a gap. Triangle 0, 1, 2 alone fails, as 0 to 1
// has no 1 to 0.
bool IsClosedSurface(const MeshData& mesh) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
  std::unordered_map<uint64_t, int> directed;
  auto key = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
  for (size_t t = 0; t < mesh.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      uint32_t a = mesh.indices[t + static_cast<size_t>(e)];
      uint32_t b = mesh.indices[t + static_cast<size_t>((e + 1) % 3)];
      if (a == b) return false;
      // The same direction twice means clashing winding or more than two triangles on the edge.
      if (++directed[key(a, b)] > 1) return false;
    }
  for (const auto& [k, count] : directed) {
    auto a = static_cast<uint32_t>(k >> 32), b = static_cast<uint32_t>(k & 0xffffffffu);
    if (!directed.count(key(b, a))) return false;
  }
  return true;
}

}  // namespace engine
