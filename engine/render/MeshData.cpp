/*
 * Builds box, sphere, cylinder, capsule, plane and quad meshes and offers the few operations on
 * mesh arrays that bounds, normals and merging need. Each generator fills positions, normals and
 * texture coordinates in step through AddVertex, adds indices, and ends with OrientToNormals,
 * which settles the winding from the normals. Round shapes share AddLathe, which asks a callback
 * for the points of one ring at a time. PrimitiveMesh hands out one shared copy of each shape,
 * found by the position of its name in PrimitiveMeshNames.
 */
#include "engine/render/MeshData.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Turns every triangle to face the way its vertex normals point, so the
// generators can list corners in any order.
void OrientToNormals(MeshData& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    // The cross product points to the side the triangle faces now; if it disagrees with the summed
    // normals, swapping two corners flips it. The normals must therefore be filled in first. A
    // triangle without area gives zero and keeps its order.
    Vec3 face = Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (Dot(face, n) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// The corners must follow one another round the edge, in either direction, because the split runs
// along the a-c diagonal.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of rings around y: ring r at height y(r) with radius rad(r).
// Used by the sphere, the cylinder's side and the capsule.
template <class RingFn>
void AddLathe(MeshData& m, int segments, int rings, RingFn ring) {
  auto base = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rings; ++r) {
    // Each ring has segments + 1 points: the last lies on the first but carries u = 1 instead of
    // 0, so the texture doesn't run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float angle = u * 2.0f * kPi;
      Vec3 p, n;
      float v = 0;
      ring(r, std::cos(angle), std::sin(angle), p, n, v);
      AddVertex(m, p, n, {u, v});
    }
  }
  auto stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 16 segments the stride is 17, so band 1, segment 2 starts at 19 (plus base) and its
      // quad is 19, 20, 37, 36.
      uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      AddQuad(m, i0, i0 + 1, i0 + stride + 1, i0 + stride);
    }
}

// The rim gets its own vertices even where a side surface already has points there, since the flat
// normal differs from the side's and would otherwise smooth the edge.
void AddDisc(MeshData& m, float radius, float y, Vec3 normal, int segments) {
  uint32_t centre = AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
    float c = std::cos(angle), sn = std::sin(angle);
    AddVertex(m, {c * radius, y, sn * radius}, normal, {0.5f + c * 0.5f, 0.5f + sn * 0.5f});
  }
  for (int s = 0; s < segments; ++s) {
    auto i = centre + 1 + static_cast<uint32_t>(s);
    m.indices.insert(m.indices.end(), {centre, i, i + 1});
  }
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
  if (positions.empty()) return {};
  // Starts from a real point, not from zero, so a mesh away from the origin doesn't stretch its
  // box to it. Positions from x = 1 to x = 3 give centre 2 and extent 1.
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = Min(lo, p);
    hi = Max(hi, p);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), Vec3{});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // Left unnormalized on purpose: its length is twice the triangle's area, which is what gives
    // large triangles more say in the sum. Only triangles sharing an index blend, so corners with
    // duplicated vertices stay hard.
    Vec3 face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& n : normals) n = n.Normalized();
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
  // Taken before anything is added, as the other mesh's indices count from its own first vertex
  // and must be shifted by the number already here.
  auto base = static_cast<uint32_t>(positions.size());
  bool hadUVs = uvs.size() == positions.size();
  // Pads missing coordinates with zeros so that those pushed below line up with their positions.
  if (!hadUVs) uvs.resize(positions.size());
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(transform.MultiplyPoint(other.positions[i]));
    Vec3 n = i < other.normals.size() ? other.normals[i] : Vec3::Up();
    // Normalized again because the transform may scale.
    normals.push_back(transform.MultiplyVector(n).Normalized());
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
  }
  for (uint32_t idx : other.indices) indices.push_back(base + idx);
}

// Normals are required, while texture coordinates and skin may be left out altogether but not in
// part. A mesh with nothing in it passes.
bool MeshData::IsValid() const {
  if (normals.size() != positions.size()) return false;
  if (!uvs.empty() && uvs.size() != positions.size()) return false;
  if (!skin.empty() && skin.size() != positions.size()) return false;
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= positions.size()) return false;
  return true;
}

MeshData MeshData::Box(Vec3 size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes (u to the right, v up, seen from outside).
  struct Face { Vec3 n, u, v; };
  static const std::array<Face, 6> faces{{
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards -z)
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  }};
  for (const Face& f : faces) {
    // c is the middle of the face, du and dv reach from there to its edges. For size (2, 4, 6) the
    // right face has c = (1, 0, 0), du = (0, 0, 3), dv = (0, 2, 0), so its first corner is (1, -2,
    // -3). Corners aren't shared between faces, which makes 24 vertices and keeps the edges hard.
    Vec3 c = Scale(f.n, h), du = Scale(f.u, h), dv = Scale(f.v, h);
    uint32_t a = AddVertex(m, c - du - dv, f.n, {0, 0});
    uint32_t b = AddVertex(m, c + du - dv, f.n, {1, 0});
    uint32_t cc = AddVertex(m, c + du + dv, f.n, {1, 1});
    uint32_t d = AddVertex(m, c - du + dv, f.n, {0, 1});
    AddQuad(m, a, b, cc, d);
  }
  m.boxProjectedUVs = true;
  OrientToNormals(m);
  return m;
}

MeshData MeshData::Sphere(float radius, int segments, int rings) {
  MeshData m;
  AddLathe(m, segments, rings, [&](int r, float c, float s, Vec3& p, Vec3& n, float& v) {
    // Even steps of angle from pole to pole. At the poles the ring shrinks to a point but keeps
    // all its vertices, each with its own u. rings must not be 0, as it divides here.
    float phi = static_cast<float>(r) / static_cast<float>(rings) * kPi;  // 0 at the bottom
    float y = -std::cos(phi), ring = std::sin(phi);
    n = {c * ring, y, s * ring};
    p = n * radius;
    v = static_cast<float>(r) / static_cast<float>(rings);
  });
  OrientToNormals(m);
  return m;
}

MeshData MeshData::Cylinder(float radius, float height, int segments) {
  MeshData m;
  float h = height * 0.5f;
  // One band needs just two rings, r = 0 at the bottom and r = 1 at the top; the caps are separate
  // discs.
  AddLathe(m, segments, 1, [&](int r, float c, float s, Vec3& p, Vec3& n, float& v) {
    n = {c, 0, s};
    p = {c * radius, r == 0 ? -h : h, s * radius};
    v = static_cast<float>(r);
  });
  AddDisc(m, radius, h, Vec3::Up(), segments);
  AddDisc(m, radius, -h, Vec3::Down(), segments);
  OrientToNormals(m);
  return m;
}

MeshData MeshData::Capsule(float radius, float height, int segments, int capRings) {
  MeshData m;
  // Clamped at 0, so a height below twice the radius gives a full sphere that is taller than
  // asked.
  float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
  int rings = capRings * 2 + 1;  // bottom cap, one straight band, top cap
  AddLathe(m, segments, rings, [&](int r, float c, float s, Vec3& p, Vec3& n, float& v) {
    bool top = r > capRings;
    // The equator comes twice, once lowered and once raised, and the band between the two is the
    // straight part. With capRings = 6, r = 6 and r = 7 both give k = 6, a quarter turn up from
    // the bottom.
    int k = top ? r - 1 : r;  // hemisphere ring 0..2*capRings
    float phi = static_cast<float>(k) / static_cast<float>(capRings * 2) * kPi;
    float y = -std::cos(phi), ring = std::sin(phi);
    n = {c * ring, y, s * ring};
    p = n * radius + Vec3{0, top ? half : -half, 0};
    // v follows the height, not the ring number, so the texture isn't squeezed along the straight
    // part. With the default sizes the lower equator is at y = -0.5, giving (-0.5 + 0.5 + 0.5) / 2
    // = 0.25. The floor of 1e-6 avoids dividing by zero.
    v = (p.y + half + radius) / std::max(2.0f * (half + radius), 1e-6f);
  });
  OrientToNormals(m);
  return m;
}

MeshData MeshData::Plane(float size, int divisions) {
  MeshData m;
  // Below 1 the step would divide by zero. The defaults give 11 x 11 vertices, one unit apart from
  // -5 to 5.
  divisions = std::max(divisions, 1);
  float step = size / static_cast<float>(divisions), h = size * 0.5f;
  for (int z = 0; z <= divisions; ++z)
    for (int x = 0; x <= divisions; ++x)
      AddVertex(m, {-h + step * static_cast<float>(x), 0, -h + step * static_cast<float>(z)}, Vec3::Up(),
                {static_cast<float>(x) / static_cast<float>(divisions),
                 static_cast<float>(z) / static_cast<float>(divisions)});
  auto stride = static_cast<uint32_t>(divisions + 1);
  for (int z = 0; z < divisions; ++z)
    for (int x = 0; x < divisions; ++x) {
      uint32_t i0 = static_cast<uint32_t>(z) * stride + static_cast<uint32_t>(x);
      AddQuad(m, i0, i0 + 1, i0 + stride + 1, i0 + stride);
    }
  m.boxProjectedUVs = true;
  OrientToNormals(m);
  return m;
}

MeshData MeshData::Quad(float size) {
  MeshData m;
  float h = size * 0.5f;
  Vec3 n = Vec3::Back();
  uint32_t a = AddVertex(m, {-h, -h, 0}, n, {0, 0});
  uint32_t b = AddVertex(m, {h, -h, 0}, n, {1, 0});
  uint32_t c = AddVertex(m, {h, h, 0}, n, {1, 1});
  uint32_t d = AddVertex(m, {-h, h, 0}, n, {0, 1});
  AddQuad(m, a, b, c, d);
  m.boxProjectedUVs = true;
  OrientToNormals(m);
  return m;
}

const std::vector<std::string_view>& PrimitiveMeshNames() {
  // The order must match the array of meshes in PrimitiveMesh, which is indexed by position in
  // this list; a new shape needs an entry in both.
  static const std::vector<std::string_view> names{"box", "sphere", "cylinder", "capsule", "plane", "quad"};
  return names;
}

std::shared_ptr<const MeshData> PrimitiveMesh(std::string_view name) {
  // Built once and never changed: shared by every renderer and every world.
  static const std::array<std::shared_ptr<const MeshData>, 6> meshes{
      std::make_shared<const MeshData>(MeshData::Box()),     std::make_shared<const MeshData>(MeshData::Sphere()),
      std::make_shared<const MeshData>(MeshData::Cylinder()), std::make_shared<const MeshData>(MeshData::Capsule()),
      std::make_shared<const MeshData>(MeshData::Plane()),   std::make_shared<const MeshData>(MeshData::Quad())};
  std::string lower(name);
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char can hold.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // An alias only: "cube" is accepted but isn't listed among the names.
  if (lower == "cube") lower = "box";
  const auto& names = PrimitiveMeshNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == lower) return meshes[i];
  return nullptr;
}

}  // namespace engine
