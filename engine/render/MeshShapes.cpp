#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

uint32_t Vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Turns every triangle to face the way its vertex normals point, so the
// builders below can list corners in either order.
void FaceOutwards(MeshData& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    Vec3 face = Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (Dot(face, n) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

float Component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 Axis(int axis, float value) {
  Vec3 v{};
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

// Twice the signed area of a polygon: positive when it runs anticlockwise.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Outward normal of the edge a -> b of an anticlockwise polygon.
Vec2 EdgeNormal(Vec2 a, Vec2 b) {
  Vec2 e = b - a;
  return Vec2{e.y, -e.x}.Normalized();
}

bool Sharp(Vec2 nIn, Vec2 nOut) {
  return Dot(Vec3{nIn.x, nIn.y, 0}, Vec3{nOut.x, nOut.y, 0}) <
         std::cos(kHardEdgeDegrees * kPi / 180.0f);
}

// The polygon's points without repeats (a last point equal to the first included).
std::vector<Vec2> Distinct(const std::vector<Vec2>& in) {
  std::vector<Vec2> out;
  for (Vec2 p : in)
    if (out.empty() || (p - out.back()).Length() > 1e-6f) out.push_back(p);
  while (out.size() > 1 && (out.front() - out.back()).Length() <= 1e-6f) out.pop_back();
  return out;
}

// Drops points that lie on the straight line between their neighbours: they
// add nothing, and a short edge beside a rounded corner would fold over.
std::vector<Vec2> WithoutStraightPoints(std::vector<Vec2> p) {
  for (size_t i = 0; p.size() > 3 && i < p.size();) {
    Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
    Vec2 u = (b - a).Normalized(), v = (c - b).Normalized();
    if (std::fabs(Cross2(u, v)) < 1e-4f && u.x * v.x + u.y * v.y > 0)
      p.erase(p.begin() + static_cast<long>(i));
    else
      ++i;
  }
  return p;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// Triangles (indices into `p`) covering an anticlockwise simple polygon, by
// clipping ears.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& p) {
  std::vector<uint32_t> left(p.size()), out;
  for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size() && !clipped; ++i) {
      uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      if (Cross2(p[b] - p[a], p[c] - p[b]) <= 1e-9f) continue;  // reflex or flat
      bool empty = true;
      for (uint32_t o : left)
        if (o != a && o != b && o != c && InTriangle(p[o], p[a], p[b], p[c])) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) break;  // not simple: give up on the rest rather than loop
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

// One column of the side surface: a point of the outline seen with one normal.
struct Column {
  size_t point;  // index into the outline
  Vec2 normal;   // outward, in the outline's plane
};

// The columns of a closed anticlockwise polygon, hard corners split in two.
std::vector<Column> Columns(const std::vector<Vec2>& p) {
  std::vector<Column> cols;
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 nIn = EdgeNormal(p[(i + n - 1) % n], p[i]), nOut = EdgeNormal(p[i], p[(i + 1) % n]);
    if (Sharp(nIn, nOut)) {
      cols.push_back({i, nIn});
      cols.push_back({i, nOut});
    } else {
      cols.push_back({i, (nIn + nOut).Normalized()});
    }
  }
  return cols;
}

// How far and which way point i moves when the polygon is shrunk by one
// metre: edges stay parallel, so the direction is longer at corners.
Vec2 Miter(const std::vector<Vec2>& p, size_t i) {
  size_t n = p.size();
  Vec2 nIn = EdgeNormal(p[(i + n - 1) % n], p[i]), nOut = EdgeNormal(p[i], p[(i + 1) % n]);
  float d = 1.0f + nIn.x * nOut.x + nIn.y * nOut.y;
  Vec2 m = (nIn + nOut) / std::max(d, 0.125f);
  return m;
}

}  // namespace

MeshData RoundedBox(Vec3 size, float radius, int segments) {
  MeshData m;
  Vec3 h = size * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = r > 0 ? std::max(segments, 1) : 0;
  Vec3 inner = h - Vec3{r, r, r};
  // Points across one side of the box along `axis`: the rounded strip at each
  // end (even steps of angle), the flat middle between.
  auto stations = [&](int axis) {
    float hi = Component(h, axis), in = Component(inner, axis);
    std::vector<float> t;
    for (int k = segments; k >= 1; --k)
      t.push_back(k == segments ? -hi : -in - r * std::tan(kPi / 4 * float(k) / float(segments)));
    t.push_back(-in);
    if (in > 1e-6f) t.push_back(in);
    for (int k = 1; k <= segments; ++k)
      t.push_back(k == segments ? hi : in + r * std::tan(kPi / 4 * float(k) / float(segments)));
    return t;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::vector<float> tu = stations(u), tv = stations(v);
      auto base = static_cast<uint32_t>(m.positions.size());
      for (float b : tv)
        for (float a : tu) {
          Vec3 p = Axis(axis, sign * Component(h, axis)) + Axis(u, a) + Axis(v, b);
          Vec3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                 std::clamp(p.z, -inner.z, inner.z)};
          Vec3 n = r > 0 ? (p - q).Normalized() : Axis(axis, sign);
          Vec3 pos = r > 0 ? q + n * r : p;
          Vertex(m, pos, n, {Component(pos, u), Component(pos, v)});
        }
      auto stride = static_cast<uint32_t>(tu.size());
      for (uint32_t j = 0; j + 1 < tv.size(); ++j)
        for (uint32_t i = 0; i + 1 < stride; ++i) {
          uint32_t i0 = base + j * stride + i;
          Quad(m, i0, i0 + 1, i0 + stride + 1, i0 + stride);
        }
    }
  FaceOutwards(m);
  return m;
}

MeshData Lathe(const std::vector<Vec2>& outlineIn, int segments) {
  MeshData m;
  std::vector<Vec2> p = Distinct(outlineIn);
  if (p.size() < 2) return m;
  segments = std::max(segments, 3);
  auto onAxis = [](Vec2 q) { return std::fabs(q.x) < 1e-6f; };
  bool open = onAxis(p.front()) && onAxis(p.back());
  // Anticlockwise in (radius, height), the axis closing an open outline.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  size_t n = p.size();
  size_t edges = open ? n - 1 : n;
  auto edgeNormal = [&](size_t e) { return EdgeNormal(p[e], p[(e + 1) % n]); };

  // Rings along the outline: a pole is one vertex, a hard corner two rings.
  struct Ring {
    size_t point;
    Vec2 normal;
    bool pole;
  };
  std::vector<Ring> rings;
  for (size_t i = 0; i < n; ++i) {
    bool first = open && i == 0, last = open && i == n - 1;
    Vec2 nIn = first ? edgeNormal(0) : edgeNormal((i + n - 1) % n);
    Vec2 nOut = last ? edgeNormal(n - 2) : edgeNormal(i);
    if (first || last) {
      rings.push_back({i, {0, nIn.y >= 0 ? 1.0f : -1.0f}, true});
    } else if (Sharp(nIn, nOut)) {
      rings.push_back({i, nIn, false});
      rings.push_back({i, nOut, false});
    } else {
      rings.push_back({i, (nIn + nOut).Normalized(), false});
    }
  }
  float reach = 0, along = 0;
  for (Vec2 q : p) reach = std::max(reach, q.x);
  std::vector<float> vAt(n, 0);
  for (size_t i = 1; i < n; ++i) vAt[i] = along += (p[i] - p[i - 1]).Length();

  std::vector<uint32_t> start(rings.size());
  for (size_t k = 0; k < rings.size(); ++k) {
    const Ring& ring = rings[k];
    Vec2 q = p[ring.point];
    start[k] = static_cast<uint32_t>(m.positions.size());
    int count = ring.pole ? 1 : segments + 1;
    for (int s = 0; s < count; ++s) {
      float a = float(s) / float(segments) * 2 * kPi, c = std::cos(a), sn = std::sin(a);
      Vertex(m, {q.x * c, q.y, q.x * sn}, Vec3{ring.normal.x * c, ring.normal.y, ring.normal.x * sn}.Normalized(),
             {a * reach, vAt[ring.point]});
    }
  }
  auto join = [&](size_t from, size_t to) {
    const Ring &a = rings[from], &b = rings[to];
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      if (a.pole && b.pole) continue;
      if (a.pole)
        m.indices.insert(m.indices.end(), {start[from], start[to] + s, start[to] + s + 1});
      else if (b.pole)
        m.indices.insert(m.indices.end(), {start[from] + s, start[from] + s + 1, start[to]});
      else
        Quad(m, start[from] + s, start[from] + s + 1, start[to] + s + 1, start[to] + s);
    }
  };
  for (size_t e = 0; e < edges; ++e) {
    // the last ring of point e and the first ring of the next point
    size_t from = 0, to = 0;
    size_t next = (e + 1) % n;
    for (size_t k = 0; k < rings.size(); ++k) {
      if (rings[k].point == e) from = k;
    }
    for (size_t k = rings.size(); k-- > 0;)
      if (rings[k].point == next) to = k;
    join(from, to);
  }
  FaceOutwards(m);
  return m;
}

MeshData Extrusion(const std::vector<Vec2>& outlineIn, float depth, float radius, int segments) {
  MeshData m;
  std::vector<Vec2> p = WithoutStraightPoints(Distinct(outlineIn));
  if (p.size() < 3 || depth <= 0) return m;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  float half = depth * 0.5f;
  float r = std::clamp(radius, 0.0f, half);
  segments = r > 0 ? std::max(segments, 1) : 0;
  std::vector<Column> cols = Columns(p);
  std::vector<Vec2> miter(p.size());
  for (size_t i = 0; i < p.size(); ++i) miter[i] = Miter(p, i);
  std::vector<float> uAt(p.size(), 0);
  for (size_t i = 1; i < p.size(); ++i) uAt[i] = uAt[i - 1] + (p[i] - p[i - 1]).Length();

  // Rings from the back face round to the front: the rounding at the back
  // (from the face inwards to the side), then the rounding at the front.
  struct Ring {
    float inset, z, nz, nSide;
  };
  std::vector<Ring> rings;
  for (int k = segments; k >= 0; --k) {
    float phi = segments ? kPi / 2 * float(k) / float(segments) : 0;
    rings.push_back({r * (1 - std::cos(phi)), -(half - r) - r * std::sin(phi), -std::sin(phi), std::cos(phi)});
  }
  for (int k = 0; k <= segments; ++k) {
    float phi = segments ? kPi / 2 * float(k) / float(segments) : 0;
    rings.push_back({r * (1 - std::cos(phi)), (half - r) + r * std::sin(phi), std::sin(phi), std::cos(phi)});
  }
  auto stride = static_cast<uint32_t>(cols.size());
  auto base = static_cast<uint32_t>(m.positions.size());
  for (const Ring& ring : rings)
    for (const Column& c : cols) {
      Vec2 q = p[c.point] - miter[c.point] * ring.inset;
      Vec3 n = Vec3{c.normal.x * ring.nSide, c.normal.y * ring.nSide, ring.nz}.Normalized();
      Vertex(m, {q.x, q.y, ring.z}, n, {uAt[c.point], ring.z});
    }
  for (uint32_t k = 0; k + 1 < rings.size(); ++k)
    for (uint32_t c = 0; c < stride; ++c) {
      uint32_t d = (c + 1) % stride;
      if (cols[c].point == cols[d].point) continue;  // the two sides of a hard corner
      Quad(m, base + k * stride + c, base + k * stride + d, base + (k + 1) * stride + d, base + (k + 1) * stride + c);
    }
  // The two flat faces.
  std::vector<Vec2> face(p.size());
  for (size_t i = 0; i < p.size(); ++i) face[i] = p[i] - miter[i] * r;
  std::vector<uint32_t> tris = Triangulate(face);
  for (float sign : {-1.0f, 1.0f}) {
    auto first = static_cast<uint32_t>(m.positions.size());
    for (Vec2 q : face) Vertex(m, {q.x, q.y, sign * half}, {0, 0, sign}, q);
    for (uint32_t i : tris) m.indices.push_back(first + i);
  }
  FaceOutwards(m);
  return m;
}

MeshData WeldByPosition(const MeshData& mesh, float tolerance) {
  MeshData out;
  std::map<std::tuple<long, long, long>, uint32_t> seen;
  std::vector<uint32_t> remap(mesh.positions.size());
  float cell = std::max(tolerance, 1e-9f);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec3 p = mesh.positions[i];
    auto key = std::make_tuple(std::lround(p.x / cell), std::lround(p.y / cell), std::lround(p.z / cell));
    auto [it, added] = seen.emplace(key, static_cast<uint32_t>(out.positions.size()));
    if (added) {
      out.positions.push_back(p);
      out.normals.push_back(i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up());
    }
    remap[i] = it->second;
  }
  for (uint32_t idx : mesh.indices) out.indices.push_back(remap[idx]);
  return out;
}

}  // namespace engine
