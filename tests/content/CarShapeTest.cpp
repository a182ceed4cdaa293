// The car seen from its side reads as a car: long and low, a cabin narrower
// than the body with dark windows in it, and an arch cut over each wheel.
// RIDORA_RENDER_TEST_DUMP=folder writes the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

using engine::Color;
using engine::Picture;
using engine::Vec3;

constexpr int kW = 480, kH = 240;
constexpr float kDistance = 9.0f, kFov = 30.0f;  // far and narrow: nearly a true side view

float Grey(Color c) { return 255.0f * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b); }

// Metres per pixel at the car's middle.
float MetresPerPixel() { return 2.0f * kDistance * std::tan(kFov * 0.5f * engine::kPi / 180.0f) / float(kH); }

TEST(CarShapeTest, SideViewHasACabinWithWindowsAndArchesOverTheWheels) {
  engine::ProcessState::ResetAll();
  std::string error;
  auto target = engine::OffscreenRenderer::Create(kW, kH, error);
  ASSERT_NE(target, nullptr) << "no GL context: " << error;
  engine::World w(1);
  w.SetResources(std::make_shared<engine::ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  engine::GameObject* eye = w.Spawn("Eye");
  eye->transform().SetPosition({kDistance, 0.75f, 0});
  eye->transform().LookAt({0, 0.75f, 0});
  eye->AddComponent<engine::Camera>()->fieldOfView = kFov;
  engine::GameObject* sun = w.Spawn("Sun");
  sun->transform().SetPosition({6, 6, 2});
  sun->transform().LookAt({0, 0, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->SetKind(engine::LightType::Directional);
  light->intensity = 1.2f;
  engine::GameObject* car = w.Instantiate("House/CarBody");
  ASSERT_NE(car, nullptr);
  w.Step(1.0f / 60);
  const Picture with = target->Render(w);
  car->SetActive(false);
  const Picture without = target->Render(w);
  if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP")) with.WritePng(std::string(dump) + "/car_side.png", error);

  auto shows = [&](int x, int y) {
    Color a = with.At(x, y), b = without.At(x, y);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= 0.03f;
  };
  // Rows are counted from the top of the picture; y grows downwards.
  int left = kW, right = -1, top = kH, bottom = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (shows(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  ASSERT_GT(right - left, kW / 4) << "the car is not in the picture";
  const float m = MetresPerPixel();
  const float length = float(right - left + 1) * m, height = float(bottom - top + 1) * m;
  EXPECT_GT(length / height, 2.2f) << "not long and low: " << length << " x " << height << " m";
  EXPECT_LT(length / height, 4.5f);

  // The lowest shown pixel of each column: over the wheels (0.35 m either
  // side of their axles, 1.3 m from the middle) the body's underside is high.
  auto underside = [&](float along) {  // metres from the car's middle towards its front
    // the camera looks along -x from +x: the car's front (+z) is on the right
    int x = int(std::lround(kW / 2.0f + along / m));
    for (int y = kH - 1; y >= 0; --y)
      if (shows(x, y)) return float(kH / 2 - y) * m + 0.75f;  // metres above the ground
    return 10.0f;
  };
  for (float wheel : {-1.3f, 1.3f}) {
    SCOPED_TRACE(wheel > 0 ? "front wheel" : "rear wheel");
    EXPECT_GT(underside(wheel), underside(0.0f) + 0.3f) << "no arch over the wheel";
    EXPECT_LT(underside(wheel + 0.55f), underside(wheel) - 0.3f) << "the arch does not end before the bumper";
  }

  // The cabin: in the band 1.05..1.35 m up the silhouette is shorter than the
  // body, and much of it is glass darker than the paint, between pillars.
  int cabin = 0, glass = 0;
  float paint = 0;
  int paintCount = 0;
  for (int x = left; x <= right; ++x) {
    int yBody = int(std::lround(kH / 2.0f - (0.6f - 0.75f) / m));
    if (shows(x, yBody)) paint += Grey(with.At(x, yBody)), ++paintCount;
  }
  ASSERT_GT(paintCount, 0);
  paint /= float(paintCount);
  for (float up = 1.05f; up <= 1.35f; up += 0.05f) {
    int y = int(std::lround(kH / 2.0f - (up - 0.75f) / m));
    for (int x = left; x <= right; ++x)
      if (shows(x, y)) {
        ++cabin;
        if (Grey(with.At(x, y)) < paint * 0.7f) ++glass;
      }
  }
  const int rows = 7;
  EXPECT_LT(float(cabin) / rows, 0.7f * float(right - left + 1)) << "the cabin is as long as the body";
  EXPECT_GT(float(glass), 0.4f * float(cabin)) << "no windows: " << glass << " of " << cabin << " cabin pixels are dark";
  EXPECT_LT(float(glass), 0.9f * float(cabin)) << "all glass: no pillars between the windows";
}

}  // namespace
