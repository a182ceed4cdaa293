/*
 * Checks how anchors, pivots and offsets in canvas units become pixel rectangles, and which widget
 * a screen point hits. Tests build widgets on the fixture's canvas, call Layout() and then read
 * screenRect() or ask Raycast(), so a changed anchor, position or screen size shows after the next
 * Layout(). Rectangles start at their bottom-left corner, with y growing upwards.
 */
#include <cmath>

#include "UiFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  bool useOffsets;
  Vec2 offsetMin, offsetMax;
  Rect at1080p;  // 1920 x 1080: one canvas unit is one pixel
  Rect at720p;   // 1280 x 720: two thirds of a pixel
};

// Sizes and distances shrink by k while the anchor point is taken from the real screen: the
// centred case starts at x = 640 - 100 * k, about 573.33.
constexpr float k = 2.0f / 3.0f;

// The top-right case puts its pivot at (1915, 1075), so a 100 x 100 box starts at (1815, 975). On
// a stretched axis sizeDelta is added to the anchors' span: the bar is 1920 - 100 = 1820 wide and,
// with pivot x 0.5, starts at 50.
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, false, {}, {},
     {860, 490, 200, 100}, {640 - 100 * k, 360 - 50 * k, 200 * k, 100 * k}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, false, {}, {},
     {10, 20, 100, 50}, {10 * k, 20 * k, 100 * k, 50 * k}},
    {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 100}, false, {}, {},
     {1815, 975, 100, 100}, {1280 - 105 * k, 720 - 105 * k, 100 * k, 100 * k}},
    {"stretched with offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, true, {10, 20}, {-30, -40},
     {10, 20, 1880, 1020}, {10 * k, 20 * k, 1280 - 40 * k, 720 - 60 * k}},
    {"bar stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 40}, false, {}, {},
     {50, 30, 1820, 40}, {50 * k, 30 * k, 1280 - 100 * k, 40 * k}},
};

// The tolerance of a hundredth of a pixel absorbs float rounding of the thirds in the 720p column;
// `what` tells which case failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

class LayoutTest : public uitest::UiFixture {};

TEST_F(LayoutTest, RectanglesFollowAnchorsPivotAndOffsetsAtTwoScreenSizes) {
  // Both screens have the reference's aspect, so the width/height match does not matter.
  std::vector<engine::RectTransform*> rects;
  // The cases share one canvas and one Layout() per screen size; rects keeps the order of kCases,
  // so index i pairs a widget with its expectation.
  for (const LayoutCase& c : kCases) {
    auto* rt = Widget(c.what, c.sizeDelta)->GetComponent<engine::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    // Position and size are zero in such a row. The offsets alone give the corners' distances from
    // the anchors, so they are set last and nothing overwrites them.
    if (c.useOffsets) {
      rt->SetOffsetMin(c.offsetMin);
      rt->SetOffsetMax(c.offsetMax);
    }
    rects.push_back(rt);
  }
  ui().Layout();
  for (size_t i = 0; i < rects.size(); ++i) ExpectRect(rects[i]->screenRect(), kCases[i].at1080p, kCases[i].what);
  // The same widgets are laid out again, which also shows that pixel results of the first pass do
  // not stick.
  engine::AppInfo::SetScreenSize(1280, 720);
  ui().Layout();
  for (size_t i = 0; i < rects.size(); ++i) ExpectRect(rects[i]->screenRect(), kCases[i].at720p, kCases[i].what);
}

TEST_F(LayoutTest, MatchBlendsWidthAndHeightOnAnotherAspect) {
  engine::Canvas canvas;
  canvas.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas.ScaleFor({1080, 2340}), 1080.0f / 1920.0f);
  canvas.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(canvas.ScaleFor({1080, 2340}), 2340.0f / 1080.0f);
  // Halfway, the two ratios blend geometrically: sqrt(0.5625 * 2.1667) is about 1.104, where a
  // plain average would give 1.365.
  canvas.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas.ScaleFor({1080, 2340}), std::sqrt((1080.0f / 1920.0f) * (2340.0f / 1080.0f)), 1e-4f);
}

TEST_F(LayoutTest, ChildrenNestInsideTheirParentsRectangle) {
  engine::GameObject* panel = Widget("Panel", {400, 200});
  auto* child = Widget("Child", {0, 0}, panel)->GetComponent<engine::RectTransform>();
  child->anchorMin = {0.5f, 0};
  child->anchorMax = {1, 1};  // the right half of the panel
  ui().Layout();
  // The centred panel covers x 760..1160 and y 440..640, so its right half starts at 960 and is
  // 200 wide.
  ExpectRect(child->screenRect(), {960, 440, 200, 200}, "right half");
}

TEST_F(LayoutTest, MovingTheTransformByScreenPixelsMovesTheRectangle) {
  engine::AppInfo::SetScreenSize(1280, 720);
  engine::GameObject* picture = Widget("Picture", {300, 300});
  ui().Layout();
  // The world position is the pivot in screen pixels.
  EXPECT_NEAR(picture->transform().position().x, 640, 0.01f);
  EXPECT_NEAR(picture->transform().position().y, 360, 0.01f);
  engine::Vec3 p = picture->transform().position();
  picture->transform().SetPosition({p.x - 1280 / 4, p.y, p.z});
  ui().Layout();
  auto* rt = picture->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rt->screenRect().center().x, 640 - 320, 0.05f);
  // The layout turns the pixel move back into canvas units: 320 pixels at two thirds of a pixel
  // per unit are 480 units.
  EXPECT_NEAR(rt->anchoredPosition.x, -320 * 1.5f, 0.05f);  // canvas units at two thirds of a pixel
  // Later layouts keep the moved position.
  ui().Layout();
  EXPECT_NEAR(rt->screenRect().center().x, 320, 0.05f);
}

TEST_F(LayoutTest, TopmostRaycastTargetWinsAndTransparentImagesStillCatch) {
  engine::GameObject* back = Widget("Back", {400, 400});
  engine::GameObject* front = Widget("Front", {100, 100});
  front->GetComponent<engine::Image>()->SetAlpha(0);
  ui().Layout();
  EXPECT_EQ(ui().Raycast({960, 540}), front);
  // x = 1110 lies beyond the front widget (910..1010) but still on the back one (760..1160).
  EXPECT_EQ(ui().Raycast({960 + 150, 540}), back);
  EXPECT_EQ(ui().Raycast({10, 10}), nullptr);
  // There is no Layout() before the next Raycast(): the flag has to count at the moment of the
  // query.
  front->GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_EQ(ui().Raycast({960, 540}), back);
  front->SetActive(false);
  back->SetActive(false);
  ui().Layout();
  EXPECT_EQ(ui().Raycast({960, 540}), nullptr);
}

TEST_F(LayoutTest, HigherSortingOrderCanvasIsOnTop) {
  engine::GameObject* low = Widget("Low", {100, 100});
  engine::GameObject* overlay = world_.Spawn("Overlay");
  overlay->AddComponent<engine::RectTransform>();
  overlay->AddComponent<engine::Canvas>()->sortingOrder = 5;
  engine::GameObject* high = Widget("High", {100, 100}, overlay);
  // Low was created first, so its win here must come from sorting order 10 against the overlay's
  // 5; with 0 the order turns round.
  canvas_->GetComponent<engine::Canvas>()->sortingOrder = 10;
  ui().Layout();
  EXPECT_EQ(ui().Raycast({960, 540}), low);
  canvas_->GetComponent<engine::Canvas>()->sortingOrder = 0;
  ui().Layout();
  EXPECT_EQ(ui().Raycast({960, 540}), high);
}

}  // namespace
