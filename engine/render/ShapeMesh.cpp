/*
 * Builds one merged mesh from a list of shape descriptions and gives it to the renderer on the
 * same object when the component wakes. The list is first written out as text, which keys a
 * process-wide table of weak pointers: equal text yields the same mesh for as long as somebody
 * holds it. On a miss, each part is made in its own space, turned and placed, then appended.
 * Emptying the table does not touch meshes already handed out.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ShapeMesh, [](Fields<ShapeMesh>& f) { f.Add("shapes", &ShapeMesh::shapes); });

namespace {

std::map<std::string, std::weak_ptr<const MeshData>>& Cache() {
  static std::map<std::string, std::weak_ptr<const MeshData>> cache;
  return cache;
}

[[maybe_unused]] const bool kReset = ProcessState::RegisterReset("ShapeMesh", [] { Cache().clear(); });

// Everything that shapes the mesh, as text: the cache key.
std::string Describe(const std::vector<ShapePart>& shapes) {
  std::ostringstream s;
  // Six significant digits: sizes that differ only beyond them give the same key and so share a
  // mesh.
  s.precision(6);
  for (const ShapePart& p : shapes) {
    s << p.shape << ' ' << p.size.x << ' ' << p.size.y << ' ' << p.size.z << ' ' << p.radius << ' ' << p.segments
      << ' ' << p.position.x << ' ' << p.position.y << ' ' << p.position.z << ' ' << p.rotation.x << ' '
      << p.rotation.y << ' ' << p.rotation.z;
    for (Vec2 q : p.outline) s << ' ' << q.x << ',' << q.y;
    s << '|';
  }
  return s.str();
}

// The outline of an upright cylinder `d` across and `h` high, its rims rounded with `r`.
std::vector<Vec2> CylinderOutline(float d, float h, float r, int steps) {
  float R = d * 0.5f, H = h * 0.5f;
  // The radius can exceed neither half extent, or the corner centres would cross the axis or the
  // middle. With d 1, h 0.2 and r 0.3 it becomes 0.1.
  r = std::clamp(r, 0.0f, std::min(R, H));
  std::vector<Vec2> out{{0, -H}};
  auto corner = [&](Vec2 centre, float from) {
    for (int k = 0; k <= steps; ++k) {
      float a = from + kPi / 2 * float(k) / float(steps);
      out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
  };
  if (r > 0) {
    // The lower corner sweeps from -90 to 0 degrees and the upper from 0 to 90, so the outline
    // runs upwards without a break. With 2 steps each gives three points.
    corner({R - r, -H + r}, -kPi / 2);
    corner({R - r, H - r}, 0);
  } else {
    out.push_back({R, -H});
    out.push_back({R, H});
  }
  out.push_back({0, H});
  return out;
}

MeshData Ellipsoid(Vec3 size, int segments) {
  // 16 segments give 8 rings: seven points between the two poles.
  int rings = std::max(segments / 2, 3);
  std::vector<Vec2> half{{0, -0.5f}};
  for (int k = 1; k < rings; ++k) {
    float a = -kPi / 2 + kPi * float(k) / float(rings);
    half.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  half.push_back({0, 0.5f});
  MeshData m = Lathe(half, segments);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    m.positions[i] = Scale(m.positions[i], size);
    Vec3 n = m.normals[i];
    // Normals scale by the inverse of the size, or they would tilt off a stretched surface. The
    // floor keeps a flat axis from dividing by zero.
    m.normals[i] = Vec3{n.x / std::max(size.x, 1e-6f), n.y / std::max(size.y, 1e-6f), n.z / std::max(size.z, 1e-6f)}
                       .Normalized();
  }
  return m;
}

}  // namespace

void ShapeMesh::ResetCache() { Cache().clear(); }

MeshData ShapeMesh::BuildShape(const ShapePart& p) {
  int steps = p.segments;
  if (p.shape == "roundedBox") return RoundedBox(p.size, p.radius, steps > 0 ? steps : 2);
  if (p.shape == "cylinder") {
    int around = steps > 0 ? steps : 20;
    MeshData m = Lathe(CylinderOutline(p.size.x, p.size.y, p.radius, 2), around);
    // Lathe makes a round solid, so depth is fitted afterwards: size x 2 and z 1 give 0.5, halving
    // z in positions and doubling it in normals.
    float squash = p.size.z > 0 && p.size.x > 0 ? p.size.z / p.size.x : 1.0f;
    if (std::fabs(squash - 1.0f) > 1e-4f)
      for (size_t i = 0; i < m.positions.size(); ++i) {
        m.positions[i].z *= squash;
        m.normals[i] = Vec3{m.normals[i].x, m.normals[i].y, m.normals[i].z / squash}.Normalized();
      }
    return m;
  }
  if (p.shape == "ellipsoid") return Ellipsoid(p.size, steps > 0 ? steps : 16);
  if (p.shape == "lathe") return Lathe(p.outline, steps > 0 ? steps : 20);
  if (p.shape == "extrusion") return Extrusion(p.outline, p.size.z, p.radius, steps > 0 ? steps : 2);
  return {};
}

std::shared_ptr<const MeshData> ShapeMesh::Build() const {
  const std::string key = Describe(shapes);
  auto& slot = Cache()[key];
  // A new or expired entry locks to null and is filled again below.
  if (auto built = slot.lock()) return built;
  auto mesh = std::make_shared<MeshData>();
  for (const ShapePart& p : shapes) {
    MeshData one = BuildShape(p);
    if (one.empty())
      Log::Warn("ShapeMesh on \"" + gameObject().name() + "\": shape \"" + p.shape +
                "\" makes nothing (use roundedBox, cylinder, ellipsoid, lathe or extrusion with an outline)");
    mesh->Append(one, Mat4::TRS(p.position, Quat::Euler(p.rotation), Vec3::One()));
  }
  slot = mesh;
  return mesh;
}

void ShapeMesh::Awake() {
  auto* renderer = gameObject().GetComponent<MeshRenderer>();
  if (!renderer) {
    Log::Warn("ShapeMesh on \"" + gameObject().name() + "\" has no MeshRenderer beside it; nothing is drawn");
    return;
  }
  auto mesh = Build();
  // An empty mesh is not passed on, so the renderer keeps what it had.
  if (!mesh->empty()) renderer->SetMesh(mesh);
}

}  // namespace engine
