// Shadows, linear light and antialiasing, measured in offscreen pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "OffscreenFixture.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/SceneBuilder.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr int kW = 240, kH = 180;

class LightingTest : public OffscreenTest<kW, kH> {
 protected:

  Picture Shot(const World& w) {
    Picture p = target_->Render(w);
    if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP")) {
      std::string error, name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      for (char& ch : name)
        if (ch == '/') ch = '_';
      p.WritePng(std::string(dump) + "/" + name + "_" + std::to_string(shots_++) + ".png", error);
    }
    return p;
  }
  static Vec2 ScreenOf(const World& w, Vec3 p) {
    Vec3 s = Camera::Active(w)->WorldToScreenPoint(p, {float(kW), float(kH)});
    return {s.x, float(kH - 1) - s.y};
  }
  // Mean grey (0..1) in a small square around a world point on screen.
  static float GreyAt(const World& w, const Picture& img, Vec3 p) {
    Vec2 s = ScreenOf(w, p);
    Color c = img.Average(int(s.x) - 2, int(s.y) - 2, 5, 5);
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  }
  static float ToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

  int shots_ = 0;
};

// A grey floor seen from above and in front, no ambient light.
void BuildFloor(World& w) {
  AddCamera(w, "Cam", {0, 7, -6}, {0.5f, 0, 0}, 0);
  AddMesh(w, "Floor", "box", {0, -0.05f, 0}, {12, 0.1f, 12}, {0.7f, 0.7f, 0.7f, 1});
  auto* settings = w.Spawn("Settings")->AddComponent<RenderSettings>();
  settings->ambientColor = {0, 0, 0, 1};
}

struct ShadowCase {
  const char* name;
  LightType kind;
  ShadowMode mode;
};

class ShadowTest : public LightingTest, public ::testing::WithParamInterface<ShadowCase> {};

// The light at (0, 3, 0) (directional: straight down, a little tilted), a box
// floating at (x, 1, 0): where its shadow falls on the floor.
Light* AddCaseLight(World& w, const ShadowCase& c) {
  Vec3 at = c.kind == LightType::Directional ? Vec3{0, 10, 0.5f} : Vec3{0, 3, 0};
  Light* l = AddLight(w, "Lamp", c.kind, at, {0, 0, 0}, {1, 1, 1, 1}, c.kind == LightType::Directional ? 0.8f : 2.0f,
                      9);
  l->spotAngle = 140;
  l->SetShadowMode(c.mode);
  return l;
}
Vec3 ShadowOf(const ShadowCase& c, float boxX) {
  if (c.kind == LightType::Directional) return {boxX, 0, -0.05f};
  return {boxX * 1.5f, 0, 0};  // from 3 m up through 1 m up to the floor
}

TEST_P(ShadowTest, BoxLeavesADarkAreaOnTheFloorThatMovesWithIt) {
  const ShadowCase& c = GetParam();
  World w;
  BuildFloor(w);
  AddCaseLight(w, c);
  MeshRenderer* box = AddMesh(w, "Box", "box", {1, 1, 0}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f, 1});
  Picture right = Shot(w);
  float shadowed = GreyAt(w, right, ShadowOf(c, 1)), open = GreyAt(w, right, ShadowOf(c, -1));
  EXPECT_GT(open, 0.2f) << "the floor away from the box is lit";
  EXPECT_LT(shadowed, 0.35f * open) << "the floor under the box is in its shadow";
  EXPECT_GE(target_->renderer().stats().shadowedLights, 1);

  box->transform().SetPosition({-1, 1, 0});
  Picture left = Shot(w);
  EXPECT_GT(target_->renderer().stats().shadowMapsDrawn, 0) << "the map is drawn again when the box moves";
  EXPECT_LT(GreyAt(w, left, ShadowOf(c, -1)), 0.35f * GreyAt(w, left, ShadowOf(c, 1))) << "the shadow moved along";
  EXPECT_GT(GreyAt(w, left, ShadowOf(c, 1)), 0.9f * open) << "and left the floor where it was";

  Shot(w);
  EXPECT_EQ(target_->renderer().stats().shadowMapsDrawn, 0) << "nothing moved: the map is kept";
}

TEST_P(ShadowTest, NothingBlockingLeavesTheLightAsWithoutShadows) {
  const ShadowCase& c = GetParam();
  World w;
  BuildFloor(w);
  AddCaseLight(w, c);
  Picture withShadows = Shot(w);
  GraphicsOptions::Current().shadows = ShadowQuality::Off;
  Picture without = Shot(w);
  EXPECT_EQ(target_->renderer().stats().shadowedLights, 0);
  // Acne would darken the open floor in speckles.
  EXPECT_LT(MeanDifference(withShadows, without), 1.0);
}

TEST_P(ShadowTest, ShadowStartsAtTheFootOfAStandingBox) {
  const ShadowCase& c = GetParam();
  World w;
  BuildFloor(w);
  AddCaseLight(w, c);
  AddMesh(w, "Crate", "box", {1.2f, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f, 1});
  Picture img = Shot(w);
  if (c.kind == LightType::Directional) {
    // Straight down: the floor right at its side stays lit, the light is not pushed past the box.
    EXPECT_GT(GreyAt(w, img, {1.2f, 0, -0.62f}), 0.2f);
    return;
  }
  // Just beyond the foot on the side away from the light: no lit gap (peter-panning).
  float foot = GreyAt(w, img, {1.72f, 0, 0});
  float open = GreyAt(w, img, {-1.72f, 0, 0});
  EXPECT_LT(foot, 0.35f * open);
}

TEST_P(ShadowTest, RendererThatOptsOutCastsNoShadow) {
  const ShadowCase& c = GetParam();
  World w;
  BuildFloor(w);
  AddCaseLight(w, c);
  MeshRenderer* box = AddMesh(w, "Glow", "box", {1, 1, 0}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f, 1});
  box->castShadows = false;
  Picture img = Shot(w);
  EXPECT_GT(GreyAt(w, img, ShadowOf(c, 1)), 0.9f * GreyAt(w, img, ShadowOf(c, -1)));
}

INSTANTIATE_TEST_SUITE_P(Lights, ShadowTest,
                         ::testing::Values(ShadowCase{"PointHard", LightType::Point, ShadowMode::Hard},
                                           ShadowCase{"PointSoft", LightType::Point, ShadowMode::Soft},
                                           ShadowCase{"SpotSoft", LightType::Spot, ShadowMode::Soft},
                                           ShadowCase{"MoonSoft", LightType::Directional, ShadowMode::Soft}),
                         [](const ::testing::TestParamInfo<ShadowCase>& p) { return std::string(p.param.name); });

TEST_F(LightingTest, LightWithoutShadowsShinesThroughTheBox) {
  World w;
  BuildFloor(w);
  AddCaseLight(w, {"PointNone", LightType::Point, ShadowMode::None});
  AddMesh(w, "Box", "box", {1, 1, 0}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f, 1});
  Picture img = Shot(w);
  EXPECT_GT(GreyAt(w, img, {1.5f, 0, 0}), 0.9f * GreyAt(w, img, {-1.5f, 0, 0}));
  EXPECT_EQ(target_->renderer().stats().shadowedLights, 0);
}

TEST_F(LightingTest, AtMostThreeLightsGetShadowMapsTwoAtLowQuality) {
  World w;
  BuildFloor(w);
  for (int i = 0; i < 6; ++i) {
    Light* l = AddLight(w, "L" + std::to_string(i), LightType::Point, {-2.5f + float(i), 2, float(i)}, {0, 0, 0},
                        {1, 1, 1, 1}, 0.5f, 5);
    l->SetShadowMode(ShadowMode::Hard);
  }
  Shot(w);
  EXPECT_EQ(target_->renderer().stats().lights, 6);
  EXPECT_EQ(target_->renderer().stats().shadowedLights, 3);
  GraphicsOptions::Current().shadows = ShadowQuality::Low;
  Shot(w);
  EXPECT_EQ(target_->renderer().stats().shadowedLights, 2) << "low quality";
}

// Three lamps apart, a box beside each: every lamp given a map (each in its own
// region of the atlas, the last one's at the far end) darkens the floor behind its box.
TEST_F(LightingTest, EveryMappedLightShadowsItsOwnBox) {
  for (auto [quality, maps] : {std::pair{ShadowQuality::High, 3}, std::pair{ShadowQuality::Low, 2}}) {
    World w;
    BuildFloor(w);
    const float xs[3] = {-3.5f, 0.0f, 3.5f};
    for (int i = 0; i < 3; ++i) {
      Light* l = AddLight(w, "L" + std::to_string(i), LightType::Point, {xs[i], 3, 0}, {0, 0, 0}, {1, 1, 1, 1},
                          2.0f - 0.2f * float(i), 3.5f);
      l->SetShadowMode(ShadowMode::Hard);
      AddMesh(w, "Box" + std::to_string(i), "box", {xs[i] + 0.8f, 1, 0}, {0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.8f, 1});
    }
    GraphicsOptions::Current().shadows = quality;
    Picture img = Shot(w);
    ASSERT_EQ(target_->renderer().stats().shadowedLights, maps);
    for (int i = 0; i < 3; ++i) {
      float behind = GreyAt(w, img, {xs[i] + 1.2f, 0, 0}), open = GreyAt(w, img, {xs[i] - 1.2f, 0, 0});
      EXPECT_GT(open, 0.1f) << "lamp " << i << " lights the floor";
      if (i < maps)
        EXPECT_LT(behind, 0.35f * open) << "lamp " << i << " has a map: its box's shadow shows";
      else
        EXPECT_GT(behind, 0.9f * open) << "lamp " << i << " has no map: its light passes the box";
    }
  }
}

// Brighter lamps nearer the camera, in the room behind it, light nothing in
// view (the wall between stops their light): they take no shadow map from
// the lamp in view, and the box under that one casts its shadow (from the
// second frame: the first knows nothing yet of what the lamps reach).
TEST_F(LightingTest, LampsThatLightNothingInViewLeaveTheShadowMapToTheLampInView) {
  World w;
  BuildFloor(w);
  AddMesh(w, "FloorBehind", "box", {0, -0.05f, -9}, {12, 0.1f, 6}, {0.7f, 0.7f, 0.7f, 1});
  AddMesh(w, "Wall", "box", {0, 4, -7}, {12, 8, 0.2f}, {0.7f, 0.7f, 0.7f, 1});
  for (int i = 0; i < 3; ++i) {
    Light* l = AddLight(w, "Behind" + std::to_string(i), LightType::Point, {-2.0f + 2.0f * float(i), 3, -9},
                        {0, 0, 0}, {1, 1, 1, 1}, 3, 9);
    l->SetShadowMode(ShadowMode::Soft);
  }
  AddCaseLight(w, {"PointSoft", LightType::Point, ShadowMode::Soft});
  AddMesh(w, "Box", "box", {1, 1, 0}, {0.6f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f, 1});
  Shot(w);
  Picture img = Shot(w);
  EXPECT_EQ(target_->renderer().stats().shadowedLights, 1);
  EXPECT_LT(GreyAt(w, img, {1.5f, 0, 0}), 0.35f * GreyAt(w, img, {-1.5f, 0, 0})) << "the box casts no shadow";
}

// A lamp whose light stops reaching anything in view keeps its map for a
// moment (drawing it again as the view comes back would be a hitch), then
// gives it up: here the camera steps behind a wall its range still reaches past.
TEST_F(LightingTest, LampWhoseLightLeavesTheViewKeepsItsMapForAMoment) {
  World w;
  BuildFloor(w);
  AddMesh(w, "FloorBehind", "box", {0, -0.05f, -9}, {12, 0.1f, 6}, {0.7f, 0.7f, 0.7f, 1});
  AddMesh(w, "Wall", "box", {0, 4, -7}, {12, 8, 0.2f}, {0.7f, 0.7f, 0.7f, 1});
  AddCaseLight(w, {"PointSoft", LightType::Point, ShadowMode::Soft});
  Shot(w);
  ASSERT_EQ(target_->renderer().stats().shadowedLights, 1);
  Transform& eye = Camera::Active(w)->transform();
  eye.SetPosition({0, 1.6f, -8});
  eye.LookAt({0, 0, -12});
  for (int frame = 1; frame <= 40; ++frame) {
    Shot(w);
    ASSERT_GT(target_->renderer().stats().lights, 0) << "the lamp's range reaches into the view";
    const int maps = target_->renderer().stats().shadowedLights;
    if (frame <= 25) {
      EXPECT_EQ(maps, 1) << "frame " << frame;
    } else if (frame >= 35) {
      EXPECT_EQ(maps, 0) << "frame " << frame;
    }
  }
}

// Two lights on one wall: in linear terms the picture of both is the sum of the pictures of each.
TEST_F(LightingTest, TwoLightsAddUpInLinearLight) {
  World w;
  AddCamera(w, "Cam", {0, 0, -5}, {0, 0, 0}, 0);
  AddMesh(w, "Wall", "box", {0, 0, 0.1f}, {8, 8, 0.2f}, {0.8f, 0.8f, 0.8f, 1});
  w.Spawn("Settings")->AddComponent<RenderSettings>()->ambientColor = {0, 0, 0, 1};
  Light* a = AddLight(w, "A", LightType::Directional, {0, 0, -1}, {0, 0, 0}, {1, 1, 1, 1}, 0.15f, 0);
  Light* b = AddLight(w, "B", LightType::Directional, {1, 0, -1}, {0, 0, 0}, {1, 1, 1, 1}, 0.2f, 0);
  Vec3 p{0, 0, 0};
  float both = ToLinear(GreyAt(w, Shot(w), p));
  b->SetEnabled(false);
  float onlyA = ToLinear(GreyAt(w, Shot(w), p));
  b->SetEnabled(true);
  a->SetEnabled(false);
  float onlyB = ToLinear(GreyAt(w, Shot(w), p));
  ASSERT_GT(onlyA, 0.02f);
  ASSERT_GT(onlyB, 0.02f);
  EXPECT_NEAR(both, onlyA + onlyB, 0.04f * both);
  // Summed as screen values (gamma space) the two would show far brighter.
  auto toScreen = [](float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; };
  EXPECT_LT(both, 0.8f * ToLinear(toScreen(onlyA) + toScreen(onlyB)));
}

TEST_F(LightingTest, BrightnessRaisesExposureAndKeepsEmission) {
  World w;
  BuildFloor(w);
  AddLight(w, "Sun", LightType::Directional, {0, 10, 0.5f}, {0, 0, 0}, {1, 1, 1, 1}, 0.3f, 0);
  MeshRenderer* glow = AddMesh(w, "Glow", "box", {1, 0.5f, 0}, {0.6f, 0.6f, 0.6f}, {0, 0, 0, 1});
  glow->material.emission = {0.5f, 0.5f, 0.5f, 1};
  Picture normal = Shot(w);
  EXPECT_NEAR(GreyAt(w, normal, {1, 0.5f, -0.3f}), 0.5f, 0.03f) << "emission shows as authored";
  RenderSettings::SetPlayerBrightness(1.3f);
  Picture bright = Shot(w);
  EXPECT_GT(GreyAt(w, bright, {-1, 0, 0}), 1.2f * GreyAt(w, normal, {-1, 0, 0}));
}

// A white square turned 20 degrees on black: without antialiasing its edge is
// a staircase of pure pixels, with it the steps are blended.
TEST_F(LightingTest, AntialiasingBlendsTheStairStepsOfAnEdge) {
  World w;
  AddCamera(w, "Cam", {0, 0, -4}, {0, 0, 0}, 0)->GetComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  MeshRenderer* square = AddMesh(w, "Square", "box", {0, 0, 0}, {2, 2, 0.1f}, {0, 0, 0, 1});
  square->material.emission = {1, 1, 1, 1};
  square->transform().SetLocalEulerAngles({0, 0, 20});
  auto blended = [](const Picture& p) {
    int n = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) n += p.rgba[i] > 24 && p.rgba[i] < 231;
    return n;
  };
  GraphicsOptions::Current().antialiasing = false;
  Picture hard = Shot(w);
  GraphicsOptions::Current().antialiasing = true;
  Picture smooth = Shot(w);
  EXPECT_TRUE(target_->renderer().stats().antialiased);
  EXPECT_LT(blended(hard), 40) << "no antialiasing: the edge is all steps";
  EXPECT_GT(blended(smooth), 3 * std::max(blended(hard), 40)) << "its steps are blended";
  EXPECT_LT(MeanDifference(hard, smooth), 3.0) << "and only the edge changes";
}

}  // namespace
