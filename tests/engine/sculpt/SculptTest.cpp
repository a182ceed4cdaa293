/*
 * Sculpts figures from simple distance-field parts and checks the meshes, skin weights and figure
 * files that result. Most tests start from the same small figure: Sculpt turns it into a whole
 * surface plus one weighted piece per material, and SkinPositions then moves those pieces by bone
 * matrices. The file tests save such a figure under a model name, load it again, and then try
 * files that must be refused. Bones are looked up by name in the sculpted figure, as their order
 * is up to Sculpt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/sculpt/FigureFile.h"
#include "engine/sculpt/Sculpt.h"

using namespace engine;

namespace {

// A small standing figure: legs, body, an arm ending in a hand, a head with
// a carved socket and an eye set into it, and a dress shell over the legs.
SdfModel SmallFigure() {
  // The head's front lies near z = -0.09 beside the nose. The socket is centred there and cuts in
  // to -0.07, while the eye is centred at -0.075, so it shows through the opening. That matters
  // because a test expects a piece for each of the three materials.
  SdfModel m;
  int skin = m.Material("skin");
  int cloth = m.Material("cloth");
  int eye = m.Material("eye");
  m.Capsule({-0.1f, 0.05f, 0}, {-0.1f, 0.8f, 0}, 0.06f, 0.08f, skin, "LegL");
  m.Capsule({0.1f, 0.05f, 0}, {0.1f, 0.8f, 0}, 0.06f, 0.08f, skin, "LegR");
  m.Capsule({0, 0.85f, 0}, {0, 1.4f, 0}, 0.16f, 0.14f, cloth, "Body", 0.06f);
  m.Capsule({0.22f, 1.35f, 0}, {0.3f, 0.95f, 0}, 0.045f, 0.04f, cloth, "ArmR");
  m.Ellipsoid({0.31f, 0.88f, 0}, {0.035f, 0.06f, 0.025f}, skin, "HandR");
  m.Ellipsoid({0, 1.6f, 0}, {0.09f, 0.12f, 0.1f}, skin, "Head", 0.05f);
  SdfPart& socket = m.Ellipsoid({0.035f, 1.62f, -0.09f}, {0.025f, 0.018f, 0.02f}, skin, "Head", 0.01f);
  socket.carve = true;
  m.Ellipsoid({0.035f, 1.62f, -0.075f}, {0.014f, 0.014f, 0.014f}, eye, "Head", 0.0f);
  SdfPart& dress = m.Capsule({0, 0.3f, 0}, {0, 0.9f, 0}, 0.22f, 0.16f, cloth, "Body", 0.03f);
  dress.shell = 0.01f;
  return m;
}

// An unknown name gives f.bones.size(), one past the last bone, so callers must ask for a bone the
// figure has before they index with the result.
size_t BoneIndex(const SculptedFigure& f, const std::string& name) {
  return static_cast<size_t>(std::find(f.bones.begin(), f.bones.end(), name) - f.bones.begin());
}

TEST(SculptTest, ExtractedSurfaceIsClosedAndFacesOutwards) {
  SdfModel m;
  m.Ellipsoid({0, 0, 0}, {0.3f, 0.2f, 0.25f}, 0, "Root");
  MeshData mesh = ExtractSurface(m, 0.02f);
  ASSERT_TRUE(mesh.IsValid());
  EXPECT_TRUE(IsClosedSurface(mesh));
  // Signed volume by the divergence theorem: positive only when the
  // triangles face outwards in the engine's winding.
  double volume = 0.0;
  // Each triangle forms a tetrahedron with the origin, and its signed volume is a sixth of the
  // triple product. The corners (1,0,0), (0,1,0), (0,0,1) give 1/6; swapping two of them gives
  // -1/6. Over a closed surface the parts outside cancel.
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
         c = mesh.positions[mesh.indices[t + 2]];
    volume += Dot(a, Cross(b - a, c - a)) / 6.0;
  }
  // The exact volume is about 0.0628, and 5% allows for the flat triangles cutting the curve. A
  // surface turned inside out would give about -0.063.
  const double exact = 4.0 / 3.0 * kPi * 0.3 * 0.2 * 0.25;
  EXPECT_NEAR(volume, exact, exact * 0.05);
}

TEST(SculptTest, OpenSurfaceIsNotClosed) {
  // The quad's outer edges belong to a single triangle, so it has a border. A mesh with no
  // triangles does not count as closed either.
  MeshData quad = MeshData::Quad();
  EXPECT_FALSE(IsClosedSurface(quad));
  EXPECT_FALSE(IsClosedSurface(MeshData{}));
}

TEST(SculptTest, FigureIsClosedWithinBudgetAndSplitByMaterial) {
  SculptOptions options;
  options.triangleBudget = 6000;
  SculptedFigure f = Sculpt(SmallFigure(), options);
  EXPECT_TRUE(IsClosedSurface(f.surface));
  EXPECT_LE(f.surface.triangleCount(), options.triangleBudget);
  // The lower limit of 1500 triangles catches a reduction that meets the budget by throwing away
  // far too much.
  EXPECT_GT(f.surface.triangleCount(), options.triangleBudget / 4);
  ASSERT_EQ(f.pieces.size(), 3u);  // skin, cloth, eye all show
  size_t triangles = 0;
  for (const auto& piece : f.pieces) {
    EXPECT_TRUE(piece.mesh.IsValid());
    triangles += piece.mesh.triangleCount();
    ASSERT_EQ(piece.weights.size(), piece.mesh.vertexCount());
    // Weights that sum to one keep a vertex in place when all its bones are at identity; any other
    // sum would scale it towards or away from the origin.
    for (const auto& w : piece.weights) EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-4f);
  }
  // Equal totals show that splitting by material neither lost nor repeated triangles.
  EXPECT_EQ(triangles, f.surface.triangleCount());
  Bounds b = f.surface.ComputeBounds();
  // The top is the head's centre plus its radius, 1.6 + 0.12 = 1.72. The bottom is the leg's lower
  // end minus its radius, 0.05 - 0.06 = -0.01.
  EXPECT_NEAR(b.max().y, 1.72f, 0.02f);
  EXPECT_NEAR(b.min().y, -0.01f, 0.02f);
}

TEST(SculptTest, TurningTheHandBoneMovesTheHandNotTheFeet) {
  SculptedFigure f = Sculpt(SmallFigure());
  // An identity matrix leaves a bone's vertices at rest, so only the bone changed below can move
  // anything.
  std::vector<Mat4> bones(f.bones.size(), Mat4::Identity());
  // Lift the hand 10 cm.
  bones[BoneIndex(f, "HandR")] = Mat4::TRS({0, 0.1f, 0}, Quat{}, Vec3::One());
  float handMoved = 0.0f, feetMoved = 0.0f;
  for (const auto& piece : f.pieces) {
    std::vector<Vec3> moved = SkinPositions(piece, bones);
    for (size_t v = 0; v < moved.size(); ++v) {
      Vec3 rest = piece.mesh.positions[v];
      float d = Distance(moved[v], rest);
      // The sample is centred 2 cm below the middle of the hand, away from the wrist where the arm
      // shares the weight. If no vertex fell within it, handMoved would stay 0 and the check would
      // fail.
      if (Distance(rest, {0.31f, 0.86f, 0}) < 0.03f) handMoved = std::max(handMoved, d);
      if (rest.y < 0.1f) feetMoved = std::max(feetMoved, d);
    }
  }
  EXPECT_NEAR(handMoved, 0.1f, 0.01f);
  EXPECT_LT(feetMoved, 1e-5f);
}

TEST(SculptTest, JointsBlendTheirBonesWeights) {
  SculptedFigure f = Sculpt(SmallFigure());
  size_t arm = BoneIndex(f, "ArmR"), hand = BoneIndex(f, "HandR");
  // Somewhere on the wrist both the forearm and the hand have a real share.
  bool blended = false;
  for (const auto& piece : f.pieces)
    for (size_t v = 0; v < piece.mesh.vertexCount(); ++v) {
      // A bone may sit in any of a vertex's four slots, so each share is summed over all of them.
      float wa = 0, wh = 0;
      for (int k = 0; k < 4; ++k) {
        if (piece.bones[v][size_t(k)] == arm) wa += piece.weights[v][size_t(k)];
        if (piece.bones[v][size_t(k)] == hand) wh += piece.weights[v][size_t(k)];
      }
      if (wa > 0.25f && wh > 0.25f) blended = true;
    }
  EXPECT_TRUE(blended);
}

// The folder is shared by the file tests and is not emptied, so each test uses file names of its
// own.
std::string Scratch(const std::string& name) {
  const char* tmp = std::getenv("TEST_TMPDIR");
  std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "figure-file";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

TEST(FigureFileTest, AFigureReadsBackAsItWasWritten) {
  SculptOptions options;
  options.triangleBudget = 3000;
  SculptedFigure f = Sculpt(SmallFigure(), options);
  std::string path = Scratch(FigureFileName("small"));
  std::string error;
  ASSERT_TRUE(SaveFigure(path, "small", f, error)) << error;
  SculptedFigure back;
  ASSERT_TRUE(LoadFigure(path, "small", back));
  EXPECT_EQ(back.bones, f.bones);
  EXPECT_EQ(back.materials, f.materials);
  EXPECT_EQ(back.surface.indices, f.surface.indices);
  ASSERT_EQ(back.pieces.size(), f.pieces.size());
  for (size_t i = 0; i < f.pieces.size(); ++i) {
    EXPECT_EQ(back.pieces[i].material, f.pieces[i].material);
    EXPECT_EQ(back.pieces[i].mesh.indices, f.pieces[i].mesh.indices);
    ASSERT_EQ(back.pieces[i].mesh.positions.size(), f.pieces[i].mesh.positions.size());
    // Comparing bytes allows no tolerance: positions must come back bit for bit, not merely close.
    EXPECT_EQ(std::memcmp(back.pieces[i].mesh.positions.data(), f.pieces[i].mesh.positions.data(),
                          f.pieces[i].mesh.positions.size() * sizeof(Vec3)),
              0);
    EXPECT_EQ(back.pieces[i].bones, f.pieces[i].bones);
    EXPECT_EQ(back.pieces[i].weights, f.pieces[i].weights);
  }
}

// All the failing loads write to the same `out`, and the check at the end shows that none of them
// changed it.
TEST(FigureFileTest, AFileOfAnotherModelOrDamagedIsNotUsed) {
  SculptOptions options;
  options.triangleBudget = 2000;
  SculptedFigure f = Sculpt(SmallFigure(), options);
  std::string path = Scratch("figure.bin"), error;
  ASSERT_TRUE(SaveFigure(path, "model A", f, error)) << error;
  SculptedFigure out;
  out.bones = {"untouched"};
  EXPECT_FALSE(LoadFigure(path, "model B", out)) << "another model's figure";
  EXPECT_FALSE(LoadFigure(Scratch("missing.bin"), "model A", out));
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The stream closes when the lambda returns, so the next load sees the finished file. Truncating
  // removes the rest of a longer earlier version.
  auto write = [&](const std::string& b) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o << b;
  };
  write(bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(LoadFigure(path, "model A", out)) << "half a file";
  // An index pointing past the vertices (the first piece's first index, found by value).
  std::string bad = bytes;
  uint32_t huge = 0x7fffffff;
  // The pattern is 12 bytes, the first triangle's three 4-byte indices. Only the first is
  // overwritten, so the file keeps its length and model name and just that index is wrong.
  size_t at = bad.find(std::string(reinterpret_cast<const char*>(f.pieces[0].mesh.indices.data()), 12));
  ASSERT_NE(at, std::string::npos);
  std::memcpy(bad.data() + at, &huge, sizeof huge);
  write(bad);
  EXPECT_FALSE(LoadFigure(path, "model A", out)) << "an index out of range";
  EXPECT_EQ(out.bones, std::vector<std::string>{"untouched"});
}

}  // namespace
