// The interface drawn with OpenGL over a scene, offscreen.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Text.h"

namespace {

class UiRenderTest : public uitest::UiFixture {};

TEST_F(UiRenderTest, PicturesAndTextsAreDrawnOverTheScene) {
  std::string error;
  auto offscreen = engine::OffscreenRenderer::Create(320, 180, error);
  if (!offscreen) FAIL() << "no GL context here: " << error;
  engine::AppInfo::SetScreenSize(320, 180);  // a sixth of the reference size

  auto* panel = Widget("Panel", {960, 540})->GetComponent<engine::RectTransform>();
  panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
  panel->GetComponent<engine::Image>()->color = {1, 0, 0, 1};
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
  engine::Color empty = picture.Average(170, 100, 20, 20);
  EXPECT_GT(ink.r + ink.g + ink.b, empty.r + empty.g + empty.b + 0.1f);
}

}  // namespace
