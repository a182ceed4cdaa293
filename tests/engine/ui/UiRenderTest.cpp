// The interface drawn with OpenGL over a scene, offscreen.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "../render/SceneBuilder.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"

namespace {

class UiRenderTest : public uitest::UiFixture {};

TEST_F(UiRenderTest, PicturesAndTextsAreDrawnOverTheScene) {
  std::string error;
  auto offscreen = engine::OffscreenRenderer::Create(320, 180, error);
  // A missing GL context fails the test rather than skipping it, so the drawing checks cannot drop
  // out unnoticed.
  if (!offscreen) FAIL() << "no GL context here: " << error;
  engine::AppInfo::SetScreenSize(320, 180);  // a sixth of the reference size

  // At a sixth of the size the panel covers 160 x 90 pixels in the lower left: columns 0..159,
  // picture rows 90..179.
  auto* panel = Widget("Panel", {960, 540})->GetComponent<engine::RectTransform>();
  panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
  panel->GetComponent<engine::Image>()->color = {1, 0, 0, 1};
  // 100 x 100 pixels in the upper right, columns 220..319 and rows 0..99, which puts the circle's
  // middle at (270, 50).
  auto* dot = Widget("Dot", {600, 600})->GetComponent<engine::RectTransform>();
  dot->anchorMin = dot->anchorMax = dot->pivot = {1, 1};
  dot->GetComponent<engine::Image>()->sprite = "circle";
  dot->GetComponent<engine::Image>()->color = {0, 1, 0, 1};
  engine::GameObject* label = Widget("Label", {900, 300}, nullptr, false);
  auto* lr = label->GetComponent<engine::RectTransform>();
  lr->anchorMin = lr->anchorMax = lr->pivot = {0, 1};
  auto* text = label->AddComponent<engine::Text>();
  text->text = "ДВЕРЬ 鍵";
  text->fontSize = 200;
  Step();

  // The order matters: the scene first, the interface over it, and Read() last to fetch both
  // together.
  offscreen->Draw(world_);
  ui().Render(320, 180);
  engine::Picture picture = offscreen->Read();
  ASSERT_FALSE(picture.empty());
  // Picture rows count from the top.
  engine::Color red = picture.Average(20, 110, 120, 60);
  EXPECT_GT(red.r, 0.9f);
  EXPECT_LT(red.g, 0.1f);
  engine::Color centre = picture.At(320 - 50, 50);  // the circle's middle
  EXPECT_GT(centre.g, 0.9f);
  engine::Color corner = picture.At(319, 0);  // outside the circle, inside its square
  EXPECT_LT(corner.g, 0.5f);
  engine::Color ink = picture.Average(0, 0, 150, 40);  // white glyphs over the background
  // This patch lies right of the panel, below the label and left of the dot. Glyphs fill just part
  // of the ink area, so its average is compared with this background instead of a fixed
  // brightness.
  engine::Color empty = picture.Average(170, 100, 20, 20);
  EXPECT_GT(ink.r + ink.g + ink.b, empty.r + empty.g + empty.b + 0.1f);
}

// What a batch's opaque solid quads leave of a 100 x 50 framebuffer laid out at 200 x 100.
struct UncoveredCase {
  const char* name;
  std::vector<std::array<float, 5>> quads;  // x0, y0, x1, y1 (layout units), alpha
  // x, y, width and height in framebuffer pixels, counted from the bottom left. Layout units are
  // halved: a curtain from layout y 40 upwards leaves 40 units, which are 20 pixels.
  engine::PixelRect shown;
};

class UiUncovered : public ::testing::TestWithParam<UncoveredCase> {};

// Uncovered() works on the batch alone, so these cases run without a GL context.
TEST_P(UiUncovered, LeavesWhatTheOpaqueQuadsDoNotHide) {
  engine::UiBatch batch;
  for (const auto& q : GetParam().quads)
    batch.AddQuad(q[0], q[1], q[2], q[3], 0, 0, 1, 1, {0, 0, 0, q[4]}, engine::UiTexture::Solid);
  EXPECT_EQ(engine::UiRenderer::Uncovered(batch, {200, 100}, 100, 50), GetParam().shown);
}

// What is left is one rectangle, so a quad cuts it when it spans the remaining width or height;
// the narrow panel leaves a strip on both sides and hides nothing. In BarBetweenBands the bands
// leave layout y 10..80, pixels 5..40. The bar, reaching from 10 to 90, now spans that height and
// takes 20 pixels off the left, giving {20, 5, 80, 35}. It comes first in the batch, so one pass
// in batch order would miss it.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiUncovered,
    ::testing::Values(
        UncoveredCase{"Nothing", {}, {0, 0, 100, 50}},
        UncoveredCase{"CurtainFromTheTop", {{0, 40, 200, 140, 1}}, {0, 0, 100, 20}},
        UncoveredCase{"CurtainSlidingOffTheBottom", {{0, -60, 200, 40, 1}}, {0, 20, 100, 30}},
        UncoveredCase{"TranslucentHidesNothing", {{0, 0, 200, 100, 0.9f}}, {0, 0, 100, 50}},
        UncoveredCase{"NarrowPanelHidesNothing", {{10, 0, 190, 100, 1}}, {0, 0, 100, 50}},
        UncoveredCase{"SideBar", {{150, -5, 210, 105, 1}}, {0, 0, 75, 50}},
        UncoveredCase{"BandsTopAndBottom", {{0, 80, 200, 100, 1}, {0, 0, 200, 10, 1}}, {0, 5, 100, 35}},
        // The side bar spans the height only once the bands have cut it.
        UncoveredCase{"BarBetweenBands", {{0, 10, 40, 90, 1}, {0, 80, 200, 100, 1}, {0, 0, 200, 10, 1}},
                      {20, 5, 80, 35}},
        UncoveredCase{"FullScreen", {{0, 0, 200, 100, 1}}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiRenderTest, AnOpaquePanelFillsExactlyItsPixels) {
  std::string error;
  auto offscreen = engine::OffscreenRenderer::Create(320, 180, error);
  if (!offscreen) FAIL() << "no GL context here: " << error;
  engine::AppInfo::SetScreenSize(320, 180);
  // The half pixels put the centres of column 160 and picture row 89 right on the panel's edge, so
  // the checks below sample one pixel to either side of them.
  auto* panel = Widget("Panel", {963, 543})->GetComponent<engine::RectTransform>();  // 160.5 x 90.5 pixels
  panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
  panel->GetComponent<engine::Image>()->color = {1, 0, 0, 1};
  // A translucent strip over the top 50 rows, clear of the panel; it has to be blended with what
  // lies beneath, not written as it is.
  auto* glass = Widget("Glass", {1920, 300})->GetComponent<engine::RectTransform>();
  glass->anchorMin = glass->anchorMax = glass->pivot = {0, 1};
  glass->GetComponent<engine::Image>()->color = {0, 0, 1, 0.5f};
  Step();
  offscreen->Draw(world_);
  ui().Render(320, 180);
  engine::Picture picture = offscreen->Read();
  ASSERT_FALSE(picture.empty());
  // Rows count from the top: the panel is rows 89..179, columns 0..159 (pixel centres inside it).
  EXPECT_GT(picture.At(159, 90).r, 0.95f);
  EXPECT_GT(picture.At(0, 179).r, 0.95f);
  EXPECT_LT(picture.At(161, 90).r, 0.05f);
  EXPECT_LT(picture.At(100, 88).r, 0.05f);
  engine::Color glassy = picture.At(200, 10);  // half blue over the black clear
  EXPECT_NEAR(glassy.b, 0.5f, 0.1f);
  EXPECT_LT(glassy.r, 0.05f);
}

TEST_F(UiRenderTest, AMenuHidingEverythingIsCopiedWhileItStaysTheSame) {
  std::string error;
  auto offscreen = engine::OffscreenRenderer::Create(320, 180, error);
  if (!offscreen) FAIL() << "no GL context here: " << error;
  engine::AppInfo::SetScreenSize(320, 180);
  // With zero sizeDelta and anchors from corner to corner, the opaque backdrop covers the whole
  // screen and no part of the scene shows.
  auto* back = Widget("Backdrop", {0, 0})->GetComponent<engine::RectTransform>();
  back->anchorMin = {0, 0};
  back->anchorMax = {1, 1};
  back->GetComponent<engine::Image>()->color = {0.1f, 0.0f, 0.0f, 1};
  engine::GameObject* ring = Widget("Vignette", {1200, 900});
  ring->GetComponent<engine::Image>()->sprite = "ring";
  ring->GetComponent<engine::Image>()->color = {0, 0.8f, 0, 0.6f};
  // One complete frame with read-back. The reuse flag checked after each call speaks of the
  // Render() in that frame.
  auto frame = [&] {
    Step();
    offscreen->Draw(world_);
    ui().Render(320, 180);
    return offscreen->Read();
  };
  engine::Picture first = frame();
  ASSERT_NE(ui().renderer(), nullptr);
  EXPECT_FALSE(ui().renderer()->reusedLastPicture()) << "the first picture is drawn";
  engine::Picture second = frame();
  EXPECT_TRUE(ui().renderer()->reusedLastPicture());
  // Exactly zero: a copied picture has to match the drawn one pixel for pixel.
  EXPECT_EQ(rendertest::MeanDifference(first, second), 0.0);
  // The ring is 150 pixels high around row 90, so row 20 is 5 pixels inside its upper edge. Its
  // green adds about 0.8 * 0.6 = 0.48.
  EXPECT_GT(first.At(160, 90 - 70).g, 0.3f) << "the ring is there, over the backdrop";
  ring->GetComponent<engine::Image>()->color = {0, 0, 0.8f, 0.6f};
  engine::Picture third = frame();
  EXPECT_FALSE(ui().renderer()->reusedLastPicture()) << "a changed quad draws again";
  EXPECT_GT(third.At(160, 90 - 70).b, 0.3f);
  // The backdrop's quad changes and uncovers the right half, so a copy of the last picture would
  // be out of date.
  back->anchorMax = {0.5f, 1};  // the scene shows again on the right
  frame();
  EXPECT_FALSE(ui().renderer()->reusedLastPicture());
}

TEST(UiRenderScene, TheSceneIsDrawnOnlyWhereTheInterfaceLeavesItShowing) {
  std::string error;
  auto offscreen = engine::OffscreenRenderer::Create(160, 90, error);
  if (!offscreen) FAIL() << "no GL context here: " << error;
  engine::World world{1};
  rendertest::BuildRedBoxRoom(world);
  world.Step(1.0f / 60.0f);
  // Drawn before an area is set, this is the reference for the three pictures that follow.
  engine::Picture whole = offscreen->Render(world);
  offscreen->renderer().SetShownArea(0, 0, 160, 45);  // the lower half
  engine::Picture lower = offscreen->Render(world);
  engine::Picture again = offscreen->Render(world);  // the area holds for one frame only
  // An empty area means that no scene is drawn, not that the limit is lifted.
  offscreen->renderer().SetShownArea(0, 0, 0, 0);
  engine::Picture hidden = offscreen->Render(world);
  ASSERT_FALSE(whole.empty());
  // Rows count from the top: the lower half is rows 45..89, drawn as before;
  // the upper half holds only the clear.
  double lowerDiff = 0;
  for (int y = 45; y < 90; ++y)
    for (int x = 0; x < 160; ++x) {
      engine::Color w = whole.At(x, y), l = lower.At(x, y);
      lowerDiff += std::abs(w.r - l.r) + std::abs(w.g - l.g) + std::abs(w.b - l.b);
    }
  // The mean over the lower half's pixels of the three channel differences added together.
  EXPECT_LT(lowerDiff / (160 * 45), 0.01);
  engine::Color upperWhole = whole.Average(0, 0, 160, 45), upperLower = lower.Average(0, 0, 160, 45);
  // The clear is the camera's near-black; the fixture's floor reaches up there.
  EXPECT_GT(upperWhole.r + upperWhole.g + upperWhole.b, 0.15f);
  // This tells something only because the same rows were brighter than 0.15 in the whole picture.
  EXPECT_LT(upperLower.r + upperLower.g + upperLower.b, 0.1f);
  EXPECT_LT(rendertest::MeanDifference(whole, again), 0.5);
  engine::Color all = hidden.Average(0, 0, 160, 90);
  EXPECT_LT(all.r + all.g + all.b, 0.1f);
}

}  // namespace
