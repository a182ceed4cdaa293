// The interface's procedural pictures: each name is in the atlas, and the
// skull of the death counter reads as a skull (solid bone, holes for the eyes
// and between the teeth), not as the plain disc a coin counter shows.
#include <gtest/gtest.h>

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

}  // namespace
