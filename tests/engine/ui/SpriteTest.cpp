// The interface's procedural pictures: each name is in the atlas, and the
// skull of the death counter reads as a skull (solid bone, holes for the eyes
// and between the teeth), not as the plain disc a coin counter shows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Sprites.h"

namespace {

// Coverage 0..255 of sprite `name` at x, y in -1..1 (y up).
int CoverageAt(const char* name, float x, float y) {
  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Instance();
  engine::SpriteUv uv;
  EXPECT_TRUE(atlas.Find(name, uv)) << name;
  const float u = uv.u0 + (x + 1) / 2 * (uv.u1 - uv.u0), v = uv.v0 + (y + 1) / 2 * (uv.v1 - uv.v0);
  const int px = static_cast<int>(u * atlas.size()), py = static_cast<int>(v * atlas.size());
  return atlas.pixels()[static_cast<size_t>(py * atlas.size() + px)];
}

TEST(Sprites, EveryNamedPictureIsInTheAtlas) {
  engine::SpriteUv uv;
  for (const char* name : {"circle", "ring", "rounded", "blood", "gear", "crosshair", "triangle", "skull"})
    EXPECT_TRUE(engine::SpriteAtlas::Instance().Find(name, uv)) << name;
  EXPECT_FALSE(engine::SpriteAtlas::Instance().Find("nope", uv));
}

TEST(Sprites, TheSkullHasEyeHolesTeethAndAJawNarrowerThanItsCranium) {
  EXPECT_EQ(CoverageAt("skull", 0.0f, 0.6f), 255) << "cranium";
  EXPECT_EQ(CoverageAt("skull", -0.3f, 0.08f), 0) << "left eye";
  EXPECT_EQ(CoverageAt("skull", 0.3f, 0.08f), 0) << "right eye";
  EXPECT_EQ(CoverageAt("skull", 0.1f, -0.65f), 255) << "a tooth";
  EXPECT_EQ(CoverageAt("skull", 0.0f, -0.65f), 0) << "the gap between two teeth";
  EXPECT_EQ(CoverageAt("skull", 0.6f, -0.6f), 0) << "beside the jaw";
  EXPECT_EQ(CoverageAt("circle", 0.3f, 0.08f), 255) << "a disc has no eyes";
}

// Drawing a picture in its pieces must give the pixels of the whole picture:
// every texel a filtered read can see with coverage lies in exactly one piece.
class SpritePieces : public ::testing::TestWithParam<const char*> {};

TEST_P(SpritePieces, CoverEveryTexelWithInkOnceAndLeaveEmptyAreaOut) {
  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Instance();
  engine::SpriteUv uv;
  ASSERT_TRUE(atlas.Find(GetParam(), uv));
  const auto& pieces = atlas.Pieces(GetParam());
  ASSERT_FALSE(pieces.empty());
  const int n = 128;  // texels across the picture
  const int x0 = static_cast<int>(uv.u0 * atlas.size()), y0 = static_cast<int>(uv.v0 * atlas.size());
  double area = 0;
  for (const auto& p : pieces) area += (p.x1 - p.x0) * (p.y1 - p.y0);
  int inked = 0;
  for (int ty = 0; ty < n; ++ty)
    for (int tx = 0; tx < n; ++tx) {
      if (atlas.pixels()[static_cast<size_t>((y0 + ty) * atlas.size() + x0 + tx)] == 0) continue;
      ++inked;
      // The picture's fraction where this texel is sampled at full weight.
      const float fx = tx / float(n - 1), fy = ty / float(n - 1);
      int holders = 0;
      for (const auto& p : pieces)
        if (fx >= p.x0 && fx <= p.x1 && fy >= p.y0 && fy <= p.y1) ++holders;
      ASSERT_GE(holders, 1) << GetParam() << " texel " << tx << "," << ty << " is in no piece";
    }
  // A solid piece reads no texture: every texel under it must be fully covered.
  for (const auto& p : pieces) {
    if (!p.solid) continue;
    for (int ty = static_cast<int>(p.y0 * (n - 1)); ty <= static_cast<int>(std::ceil(p.y1 * (n - 1))) && ty < n; ++ty)
      for (int tx = static_cast<int>(p.x0 * (n - 1)); tx <= static_cast<int>(std::ceil(p.x1 * (n - 1))) && tx < n; ++tx)
        ASSERT_EQ(atlas.pixels()[static_cast<size_t>((y0 + ty) * atlas.size() + x0 + tx)], 255)
            << GetParam() << " texel " << tx << "," << ty << " under a solid piece";
  }
  // Pieces never overlap (an overlap would blend twice).
  for (size_t a = 0; a < pieces.size(); ++a)
    for (size_t b = a + 1; b < pieces.size(); ++b) {
      const auto &p = pieces[a], &q = pieces[b];
      EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) << GetParam();
    }
  EXPECT_GT(inked, 0);
  EXPECT_LE(area, 1.0 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpritePieces,
                         ::testing::Values("circle", "ring", "blood", "gear", "crosshair", "skull", "hound"),
                         [](const auto& p) { return std::string(p.param); });

TEST(Sprites, TheBloodSplashLeavesMuchOfTheScreenOutAndTheSolidBlockIsWhole) {
  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Instance();
  double area = 0;
  for (const auto& p : atlas.Pieces("blood")) area += (p.x1 - p.x0) * (p.y1 - p.y0);
  EXPECT_LT(area, 0.75);
  bool anySolid = false;
  for (const auto& p : atlas.Pieces("blood")) anySolid = anySolid || p.solid;
  EXPECT_TRUE(anySolid) << "the splash's body is drawn without reading the texture";
  ASSERT_EQ(atlas.Pieces("").size(), 1u);
  EXPECT_EQ(atlas.Pieces("").front().x1 - atlas.Pieces("").front().x0, 1.0f);
}

}  // namespace
