// Large boxes drawn in pieces cut where walls stand across them.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "OffscreenFixture.h"
#include "SceneBuilder.h"
#include "engine/render/BoxPieces.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderSettings.h"

using namespace engine;
using namespace rendertest;

namespace {

// A floor 10 m square, 0.5 m thick, its top at y = 0.
const Bounds kFloor{{0, -0.25f, 0}, {5, 0.25f, 5}};

struct Cutting {
  std::string name;
  Bounds wall;
  std::vector<float> cutsAlongX;
};

void PrintTo(const Cutting& c, std::ostream* os) { *os << c.name; }

class BoxPiecesCuts : public ::testing::TestWithParam<Cutting> {};

TEST_P(BoxPiecesCuts, CutAlongTheWallsMiddle) {
  const Cutting& c = GetParam();
  EXPECT_EQ(BoxPieces::Cuts(kFloor, 0, {c.wall}), c.cutsAlongX);
  EXPECT_TRUE(BoxPieces::Cuts(kFloor, 1, {c.wall}).empty()) << "never through the floor's thickness";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, BoxPiecesCuts,
    ::testing::Values(Cutting{"StandingOnIt", {{1, 1.5f, 0}, {0.1f, 1.5f, 5}}, {1}},
                      Cutting{"HangingUnderIt", {{-2, -2, 0}, {0.1f, 1.5f, 2}}, {-2}},
                      Cutting{"ClearAboveIt", {{1, 1.7f, 0}, {0.1f, 1.5f, 5}}, {}},
                      Cutting{"TooNearItsEdge", {{4.8f, 1.5f, 0}, {0.1f, 1.5f, 5}}, {}},
                      Cutting{"ThickBlock", {{1, 1.5f, 0}, {0.8f, 1.5f, 5}}, {}},
                      Cutting{"SmallBox", {{1, 0.3f, 0}, {0.1f, 0.3f, 0.4f}}, {}},
                      Cutting{"AlongTheOtherAxis", {{0, 1.5f, 1}, {5, 1.5f, 0.1f}}, {}}),
    [](const ::testing::TestParamInfo<Cutting>& p) { return p.param.name; });

TEST(BoxPiecesTest, NearbyWallsMakeOneCutAndTooManyAreThinned) {
  std::vector<Bounds> walls;
  for (float x : {-4.0f, -3.9f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f, 4.0f})
    walls.push_back({{x, 1.5f, 0}, {0.1f, 1.5f, 5}});
  std::vector<float> cuts = BoxPieces::Cuts(kFloor, 0, walls);
  ASSERT_EQ(cuts.size(), size_t(BoxPieces::kMaxCutsPerAxis));
  for (size_t k = 1; k < cuts.size(); ++k) EXPECT_GE(cuts[k] - cuts[k - 1], BoxPieces::kMinPiece);
}

// The pieces fill the box without gaps or overlaps, and each is the box's own
// mesh clipped to the piece in the box's space: placed by the box's matrix it
// lands on the piece, and its texture coordinates (from the scaled position
// in that space) run on from its neighbour's. Also for a box turned a quarter
// round and mirrored, as content may place one.
TEST(BoxPiecesTest, PiecesFillTheBoxInItsOwnSpace) {
  const auto box = PrimitiveMesh("box");
  const std::vector<Bounds> walls{{{1, 1.5f, 0}, {0.1f, 1.5f, 5}}, {{-1, 1.5f, 2}, {3, 1.5f, 0.1f}}};
  const Mat4 placements[2] = {
      Mat4::TRS(kFloor.center, Quat::Identity(), kFloor.extents * 2.0f),
      Mat4::TRS(kFloor.center, Quat::Euler(0, 90, 0), {10, 0.5f, -10}),
  };
  for (const Mat4& m : placements) {
    std::vector<BoxPieces::Piece> pieces = BoxPieces::Cut(*box, m, kFloor, walls);
    ASSERT_EQ(pieces.size(), 4u);
    float volume = 0;
    for (const BoxPieces::Piece& p : pieces) {
      volume += 8 * p.bounds.extents.x * p.bounds.extents.y * p.bounds.extents.z;
      Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
      for (size_t v = 0; v < p.mesh->positions.size(); ++v) {
        Vec3 world = m.MultiplyPoint(p.mesh->positions[v]);
        lo = Min(lo, world);
        hi = Max(hi, world);
        EXPECT_EQ(p.mesh->normals[v], box->normals[v]);
      }
      for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], p.bounds.center[a] - p.bounds.extents[a], 1e-4f);
        EXPECT_NEAR(hi[a], p.bounds.center[a] + p.bounds.extents[a], 1e-4f);
      }
      EXPECT_TRUE(p.mesh->boxProjectedUVs);
    }
    EXPECT_NEAR(volume, 8 * kFloor.extents.x * kFloor.extents.y * kFloor.extents.z, 1e-3f);
  }
}

TEST(BoxPiecesTest, NothingAcrossLeavesTheBoxWhole) {
  const auto box = PrimitiveMesh("box");
  const Mat4 m = Mat4::TRS(kFloor.center, Quat::Identity(), kFloor.extents * 2.0f);
  EXPECT_TRUE(BoxPieces::Cut(*box, m, kFloor, {}).empty());
  EXPECT_TRUE(BoxPieces::Cut(*box, m, kFloor, {{{1, 1.7f, 0}, {0.1f, 1.5f, 5}}}).empty());
}

class BoxPiecesRenderTest : public OffscreenTest<320, 240> {};

// One floor under two rooms: the lamp in the other room, whose range reaches
// across the wall, lights none of the floor on this side (drawn whole, the
// floor ran the lamp on every pixel, through the wall).
TEST_F(BoxPiecesRenderTest, FloorUnderTwoRoomsTakesNoLightThroughTheWall) {
  for (bool wall : {true, false}) {
    World w;
    AddCamera(w, "Cam", {3.5f, 1.6f, -2.5f}, {1.5f, 0, 0.5f}, 0);
    w.Spawn("Settings")->AddComponent<RenderSettings>()->ambientColor = {0.15f, 0.15f, 0.15f, 1};
    AddMesh(w, "Floor", "box", {0, -0.25f, 0}, {10, 0.5f, 6}, {0.8f, 0.8f, 0.8f, 1});
    if (wall) AddMesh(w, "Wall", "box", {-0.1f, 1.5f, 0}, {0.2f, 3, 6}, {0.8f, 0.8f, 0.8f, 1});
    Light* lamp = AddLight(w, "Lamp", LightType::Point, {-1.5f, 2.5f, 0}, {-1.5f, 2.5f, 0}, {1, 1, 1, 1}, 2, 6);
    Picture lit = target_->Render(w);
    lamp->SetEnabled(false);
    Picture dark = target_->Render(w);
    if (wall)
      EXPECT_LT(MeanDifference(lit, dark), 0.01) << "the lamp shows through the wall on the floor";
    else
      EXPECT_GT(MeanDifference(lit, dark), 3.0) << "without the wall the lamp lights the floor";
  }
}

}  // namespace
