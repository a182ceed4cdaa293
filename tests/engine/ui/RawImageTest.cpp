// Colour pictures in the interface: drawn upright with their own colours,
// proportions kept, and the atlas that holds them.
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/PictureAtlas.h"
#include "engine/ui/RawImage.h"

namespace {

// Top half red, bottom half blue.
std::shared_ptr<engine::Picture> TwoBands(int w, int h) {
  auto p = std::make_shared<engine::Picture>();
  p->width = w;
  p->height = h;
  p->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &p->rgba[(static_cast<size_t>(y) * w + x) * 4];
      bool top = y < h / 2;
      px[0] = top ? 255 : 0;
      px[1] = 0;
      px[2] = top ? 0 : 255;
      px[3] = 255;
    }
  return p;
}

class RawImageTest : public uitest::UiFixture {};

TEST_F(RawImageTest, PictureIsDrawnUprightWithItsColoursAndProportions) {
  std::string error;
  auto offscreen = engine::OffscreenRenderer::Create(320, 180, error);
  ASSERT_NE(offscreen, nullptr) << "no GL context: " << error;
  engine::AppInfo::SetScreenSize(320, 180);
  // A 2:1 picture in a square-ish widget filling the screen: bars left and right.
  engine::GameObject* widget = Widget("Poster", {1920, 1080}, nullptr, false);
  auto* raw = widget->AddComponent<engine::RawImage>();
  raw->picture = TwoBands(64, 64);
  Step();
  offscreen->Draw(world_);
  ui().Render(320, 180);
  engine::Picture shot = offscreen->Read();
  ASSERT_FALSE(shot.empty());
  engine::Color top = shot.Average(140, 20, 40, 40), bottom = shot.Average(140, 120, 40, 40);
  EXPECT_GT(top.r, 0.9f);
  EXPECT_LT(top.b, 0.1f);
  EXPECT_GT(bottom.b, 0.9f);
  EXPECT_LT(bottom.r, 0.1f);
  engine::Color side = shot.Average(0, 60, 40, 60);
  EXPECT_LT(side.r + side.b, 0.5f) << "a square picture leaves the sides of a wide screen free";
}

TEST(PictureAtlasTest, PicturesAreKeptWhileHeldAndLargeOnesScaledDown) {
  engine::PictureAtlas atlas;
  auto a = TwoBands(1500, 900);
  engine::SpriteUv uv;
  ASSERT_TRUE(atlas.Place(a, uv));
  const float s = engine::PictureAtlas::kSize;
  EXPECT_FLOAT_EQ((uv.u1 - uv.u0) * s, 1024) << "scaled to the largest side allowed";
  EXPECT_FLOAT_EQ((uv.v0 - uv.v1) * s, 614);
  engine::SpriteUv again;
  ASSERT_TRUE(atlas.Place(a, again));
  EXPECT_EQ(again.u0, uv.u0);
  unsigned version = atlas.version();
  // Fill the atlas; pictures no longer held make room.
  for (int i = 0; i < 12; ++i) {
    auto b = TwoBands(1000, 1000);
    ASSERT_TRUE(atlas.Place(b, uv));
  }
  EXPECT_GT(atlas.version(), version);
  EXPECT_GT(atlas.resets(), 0u);
  EXPECT_LE(atlas.count(), 4u);
  EXPECT_FALSE(atlas.Place(nullptr, uv));
}

}  // namespace
