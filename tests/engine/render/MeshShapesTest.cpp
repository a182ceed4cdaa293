// Sized shapes for furniture: closed, facing outwards, of their asked size,
// and within a modest triangle count; ShapeMesh merges and shares them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ShapeMesh.h"
#include "engine/sculpt/Sculpt.h"

using namespace engine;

namespace {

// Enclosed volume (positive when the triangles face outwards).
float Volume(const MeshData& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    v += Dot(a, Cross(b, c));
  }
  return static_cast<float>(v / 6.0);
}

// A car's side: bumpers, bonnet, windscreen, roof, boot, and two wheel arches
// cut into the sill (the outline is not convex).
std::vector<Vec2> CarSide() {
  std::vector<Vec2> out{{-2.1f, 0.25f}, {-1.75f, 0.25f}};
  for (float cx : {-1.3f, 1.3f}) {
    if (cx > 0) out.push_back({0.85f, 0.25f});
    for (int k = 0; k <= 8; ++k) {
      float a = kPi - kPi * float(k) / 8;  // over the top of the wheel, back to front
      out.push_back({cx + 0.42f * std::cos(a), 0.25f + 0.42f * std::sin(a)});
    }
    if (cx < 0) out.push_back({-0.85f, 0.25f});
  }
  out.insert(out.end(), {{1.75f, 0.25f}, {2.1f, 0.25f}, {2.12f, 0.8f}, {1.0f, 0.95f}, {0.3f, 1.45f},
                         {-0.9f, 1.45f}, {-1.5f, 1.0f}, {-2.12f, 0.9f}});
  return out;
}

struct ShapeCase {
  const char* name;
  ShapePart part;
  Vec3 size;           // bounding box
  float volumeMin, volumeMax;
  size_t maxTriangles;
};

ShapePart Part(const char* shape, Vec3 size, float radius, std::vector<Vec2> outline = {}) {
  ShapePart p;
  p.shape = shape;
  p.size = size;
  p.radius = radius;
  p.outline = std::move(outline);
  return p;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsClosedFacesOutwardsAndHasItsSize) {
  const ShapeCase& c = GetParam();
  MeshData m = ShapeMesh::BuildShape(c.part);
  ASSERT_FALSE(m.empty());
  EXPECT_TRUE(m.IsValid());
  EXPECT_TRUE(IsClosedSurface(WeldByPosition(m, 1e-4f))) << "the surface has a hole or a stray edge";
  Vec3 size = m.ComputeBounds().size();
  EXPECT_NEAR(size.x, c.size.x, 2e-3f);
  EXPECT_NEAR(size.y, c.size.y, 2e-3f);
  EXPECT_NEAR(size.z, c.size.z, 2e-3f);
  float v = Volume(m);
  EXPECT_GT(v, c.volumeMin) << "inside out, or smaller than it should be";
  EXPECT_LT(v, c.volumeMax);
  EXPECT_LE(m.triangleCount(), c.maxTriangles);
  for (const Vec3& n : m.normals) EXPECT_NEAR(n.Length(), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        // a fridge's body: the rounding takes a little off the 0.7 x 1.8 x 0.66 box
        ShapeCase{"RoundedBox", Part("roundedBox", {0.7f, 1.8f, 0.66f}, 0.04f), {0.7f, 1.8f, 0.66f},
                  0.8f * 0.7f * 1.8f * 0.66f, 0.7f * 1.8f * 0.66f, 400},
        ShapeCase{"SharpBox", Part("roundedBox", {1, 2, 3}, 0), {1, 2, 3}, 5.99f, 6.01f, 12},
        ShapeCase{"BallFromTooBigARadius", Part("roundedBox", {1, 1, 1}, 2.0f), {1, 1, 1}, 0.45f, 0.53f, 400},
        ShapeCase{"RoundedCylinder", Part("cylinder", {0.6f, 0.2f, 0.6f}, 0.05f), {0.6f, 0.2f, 0.6f},
                  0.8f * kPi * 0.09f * 0.2f, kPi * 0.09f * 0.2f, 300},
        ShapeCase{"OvalCylinder", Part("cylinder", {0.4f, 1.0f, 0.2f}, 0), {0.4f, 1.0f, 0.2f},
                  0.95f * kPi * 0.2f * 0.1f, kPi * 0.2f * 0.1f, 100},
        ShapeCase{"Ellipsoid", Part("ellipsoid", {0.6f, 0.3f, 0.4f}, 0), {0.6f, 0.3f, 0.4f},
                  0.9f * kPi / 6 * 0.6f * 0.3f * 0.4f, kPi / 6 * 0.6f * 0.3f * 0.4f, 300},
        // a tyre: a ring that never touches the axis
        ShapeCase{"Ring", Part("lathe", {}, 0, {{0.2f, -0.1f}, {0.35f, -0.1f}, {0.35f, 0.1f}, {0.2f, 0.1f}}),
                  {0.7f, 0.2f, 0.7f}, 0.95f * kPi * (0.35f * 0.35f - 0.04f) * 0.2f,
                  kPi * (0.35f * 0.35f - 0.04f) * 0.2f, 300},
        // a pot: wall and floor, open outline closed on the axis
        ShapeCase{"Pot", Part("lathe", {}, 0, {{0, 0}, {0.11f, 0}, {0.11f, 0.18f}, {0, 0.18f}}),
                  {0.22f, 0.18f, 0.22f}, 0.95f * kPi * 0.0121f * 0.18f, kPi * 0.0121f * 0.18f, 300},
        ShapeCase{"CarSideWithArches", Part("extrusion", {0, 0, 1.8f}, 0.06f, CarSide()), {4.24f, 1.2f, 1.8f},
                  2.0f, 4.24f * 1.2f * 1.8f * 0.75f, 2000},
        // either winding of an outline makes the same solid
        ShapeCase{"ClockwiseOutline", Part("extrusion", {0, 0, 0.5f}, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}),
                  {1, 1, 0.5f}, 0.499f, 0.501f, 12}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShapeMeshTest, MergesItsShapesAndSharesTheMeshBetweenObjectsDescribedAlike) {
  ShapeMesh::ResetCache();
  World w(1);
  auto make = [&](const char* name) {
    GameObject* o = w.Spawn(name);
    auto* r = o->AddComponent<MeshRenderer>();
    auto* s = o->AddComponent<ShapeMesh>();
    s->shapes = {Part("roundedBox", {1, 1, 1}, 0.1f), Part("cylinder", {0.2f, 0.5f, 0.2f}, 0)};
    s->shapes[1].position = {0, 0.75f, 0};
    s->Awake();
    return r;
  };
  MeshRenderer* a = make("A");
  MeshRenderer* b = make("B");
  ASSERT_NE(a->sharedMesh(), nullptr);
  EXPECT_EQ(a->sharedMesh(), b->sharedMesh());
  Bounds bounds = a->sharedMesh()->ComputeBounds();
  EXPECT_NEAR(bounds.size().y, 1.5f, 1e-3f) << "the cylinder stands on the box";
  EXPECT_GT(a->sharedMesh()->triangleCount(), ShapeMesh::BuildShape(a->gameObject().GetComponent<ShapeMesh>()->shapes[0]).triangleCount());
}

TEST(ShapeMeshTest, UnknownShapeOrMissingOutlineMakesNothing) {
  EXPECT_TRUE(ShapeMesh::BuildShape(Part("teapot", {1, 1, 1}, 0)).empty());
  EXPECT_TRUE(ShapeMesh::BuildShape(Part("extrusion", {1, 1, 1}, 0)).empty());
  EXPECT_TRUE(ShapeMesh::BuildShape(Part("lathe", {1, 1, 1}, 0, {{0, 0}})).empty());
}

}  // namespace
