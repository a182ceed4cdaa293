// Primitive and generated meshes: consistent arrays, outward-facing winding,
// expected sizes.
#include <gtest/gtest.h>

#include "engine/render/Frustum.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

struct PrimitiveCase {
  const char* name;
  // The flat shapes, plane and quad, have zero on one axis.
  Vec3 size;  // bounding box
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsValidFacesOutwardsAndHasItsUnitSize) {
  auto mesh = PrimitiveMesh(GetParam().name);
  // ASSERT ends the test here, since the lines below dereference the mesh.
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->IsValid());
  EXPECT_GT(mesh->triangleCount(), 0u);
  Bounds b = mesh->ComputeBounds();
  Vec3 size = b.size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
  // Every triangle faces the side its vertex normals point to, and (for
  // closed shapes) away from the centre.
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    uint32_t i0 = mesh->indices[t], i1 = mesh->indices[t + 1], i2 = mesh->indices[t + 2];
    Vec3 a = mesh->positions[i0], bb = mesh->positions[i1], c = mesh->positions[i2];
    // The winding sets the direction of this product, and its length is twice the triangle's area.
    Vec3 face = Cross(bb - a, c - a);
    // A collapsed triangle has no direction: its dot product would be 0 and fail the strict check
    // below.
    if (face.Length() < 1e-7f) continue;  // poles of the sphere
    // The sum stays unnormalized because only the sign of the dot product counts.
    Vec3 n = mesh->normals[i0] + mesh->normals[i1] + mesh->normals[i2];
    EXPECT_GT(Dot(face, n), 0.0f) << GetParam().name << " triangle " << t / 3;
  }
  for (const Vec3& n : mesh->normals) EXPECT_NEAR(n.Length(), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{"box", {1, 1, 1}}, PrimitiveCase{"sphere", {1, 1, 1}},
                                           PrimitiveCase{"cylinder", {1, 2, 1}}, PrimitiveCase{"capsule", {1, 2, 1}},
                                           PrimitiveCase{"plane", {10, 0, 10}}, PrimitiveCase{"quad", {1, 1, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Checks winding without relying on the stored normals: for a convex shape around the origin, the
// vector from the origin to a triangle's middle points out through that face. Plane and quad
// enclose nothing, so they are left out.
TEST(MeshDataTest, ClosedShapesFaceAwayFromTheirCentre) {
  for (const char* name : {"box", "sphere", "cylinder", "capsule"}) {
    auto mesh = PrimitiveMesh(name);
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      Vec3 a = mesh->positions[mesh->indices[t]], b = mesh->positions[mesh->indices[t + 1]],
           c = mesh->positions[mesh->indices[t + 2]];
      Vec3 face = Cross(b - a, c - a);
      if (face.Length() < 1e-7f) continue;
      EXPECT_GT(Dot(face, (a + b + c) / 3.0f), 0.0f) << name;
    }
  }
  // Compares the pointers, so both names must give the very same mesh, not just equal ones.
  EXPECT_EQ(PrimitiveMesh("Cube"), PrimitiveMesh("box"));
  EXPECT_EQ(PrimitiveMesh("teapot"), nullptr);
}

TEST(MeshDataTest, AppendPlacesPartsAndKeepsArraysInStep) {
  MeshData m;
  m.Append(MeshData::Box(), Mat4::TRS({2, 0, 0}, Quat::Identity(), Vec3::One()));
  // Scaled to height 2, so the top is at y = 1; the quarter turn leaves the 1 x 1 footprint as it
  // was, spanning x from -2.5 to -1.5.
  m.Append(MeshData::Box(), Mat4::TRS({-2, 0, 0}, Quat::AngleAxis(90, Vec3::Up()), {1, 2, 1}));
  EXPECT_TRUE(m.IsValid());
  EXPECT_EQ(m.triangleCount(), 24u);
  Bounds b = m.ComputeBounds();
  EXPECT_NEAR(b.min().x, -2.5f, 1e-4f);
  EXPECT_NEAR(b.max().x, 2.5f, 1e-4f);
  EXPECT_NEAR(b.max().y, 1.0f, 1e-4f);

  MeshData broken = m;
  // Three indices are added so the count still makes whole triangles, and only the out-of-range
  // 9999 can make the mesh invalid.
  broken.indices.push_back(9999);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  EXPECT_FALSE(broken.IsValid());
}

TEST(MeshDataTest, RecalculatedNormalsMatchTheGeneratedOnesOnAFlatFace) {
  MeshData q = MeshData::Quad();
  MeshData r = q;
  r.RecalculateNormals();
  for (size_t i = 0; i < q.normals.size(); ++i) EXPECT_NEAR(Distance(q.normals[i], r.normals[i]), 0.0f, 1e-5f);
}

TEST(FrustumTest, KeepsWhatIsInFrontAndDropsWhatIsBehindOrBeside) {
  // A camera at the origin looking along +z (the view flips z for GL).
  Mat4 view = Mat4::TRS({}, Quat::Identity(), {1, 1, -1});
  // Half the field of view is 30 degrees, so at depth 10 the view reaches 10 * tan(30), about
  // 5.77, to each side.
  float f = 1.0f / std::tan(30.0f * kDeg2Rad), n = 0.1f, fa = 100.0f;
  Mat4 proj;
  proj.m[0][0] = f;
  proj.m[1][1] = f;
  proj.m[2][2] = (fa + n) / (n - fa);
  // The first index is the column: this makes clip w equal to -z, the depth in front of a GL
  // camera.
  proj.m[2][3] = -1;
  proj.m[3][2] = 2 * fa * n / (n - fa);
  proj.m[3][3] = 0;
  Frustum fr = Frustum::FromMatrix(proj * view);
  EXPECT_TRUE(fr.Intersects({{0, 0, 10}, {0.5f, 0.5f, 0.5f}}));
  EXPECT_FALSE(fr.Intersects({{0, 0, -10}, {0.5f, 0.5f, 0.5f}}));
  EXPECT_FALSE(fr.Intersects({{50, 0, 10}, {0.5f, 0.5f, 0.5f}}));
  // Straight ahead, but past the far plane at 100.
  EXPECT_FALSE(fr.Intersects({{0, 0, 150}, {0.5f, 0.5f, 0.5f}}));
  EXPECT_TRUE(fr.Intersects({{0, 0, -10}, {20, 20, 20}}));  // around the camera
  // The centre is outside, as 8 > 5.77, but only about 1.93 from the side plane (8 * cos 30 - 10 *
  // sin 30), less than the radius.
  EXPECT_TRUE(fr.IntersectsSphere({8, 0, 10}, 5));
  EXPECT_FALSE(fr.IntersectsSphere({0, 0, -10}, 5));
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransform) {
  // Half sizes 0.5 scale to (1, 0.5, 2), then the quarter turn about y swaps x and z, giving (2,
  // 0.5, 1).
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::AngleAxis(90, Vec3::Up()), {2, 1, 4});
  Bounds b = TransformBounds({{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, m);
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f);  // the long z side turned onto x
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
}

}  // namespace
