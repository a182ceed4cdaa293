// The furniture of chapter 1 seen by a camera in the house: the kitchen's
// fridge and stove stand out from the wall behind them as smooth enamel (not
// a noise-textured block that reads as stone). RIDORA_RENDER_TEST_DUMP=folder
// writes the views (kitchen, car, bedroom, living room) as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Color;
using engine::Picture;
using engine::Vec3;

constexpr int kW = 480, kH = 270;

float Grey(Color c) { return 255.0f * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b); }

// What an object adds to a view: where it shows, how much it stands out from
// what is behind it, and how grainy its own surface is.
struct Showing {
  int pixels = 0;
  float contrast = 0;  // mean grey difference to the same pixels without it
  float grain = 0;     // median grey step between neighbours well inside it (edges and
                       // small parts are few; a grainy texture is everywhere)
};

Showing Compare(const Picture& with, const Picture& without) {
  auto inside = [&](int x, int y) {
    Color a = with.At(x, y), b = without.At(x, y);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= 0.03f;
  };
  Showing s;
  double contrast = 0;
  std::vector<float> steps;
  for (int y = 2; y < kH - 2; ++y)
    for (int x = 2; x < kW - 2; ++x) {
      if (!inside(x, y)) continue;
      ++s.pixels;
      contrast += std::fabs(Grey(with.At(x, y)) - Grey(without.At(x, y)));
      bool deep = true;  // away from its outline, the picture is its own surface
      for (int d = -2; d <= 2 && deep; ++d) deep = inside(x + d, y) && inside(x, y + d);
      if (!deep) continue;
      steps.push_back(std::fabs(Grey(with.At(x + 1, y)) - Grey(with.At(x, y))));
    }
  s.contrast = s.pixels ? float(contrast / s.pixels) : 0;
  if (!steps.empty()) {
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
    s.grain = steps[steps.size() / 2];
  }
  return s;
}

class PropShotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    target_ = engine::OffscreenRenderer::Create(kW, kH, error).release();
    ASSERT_NE(target_, nullptr) << "no GL context: " << error;
    game::VariblesGlobal::GameMode = 0;  // nobody walks into the views
    house_ = new harness::Harness(1);
    ASSERT_TRUE(house_->LoadScene("game"));
    house_->StepSeconds(0.2f);
    engine::GameObject* eye = house_->world().Spawn("PropShotCamera");
    eye->AddComponent<engine::Camera>()->depth = 100;
  }
  static void TearDownTestSuite() {
    delete house_;
    house_ = nullptr;
    delete target_;
    target_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(house_, nullptr); }

  Picture Shot(Vec3 eye, Vec3 at, const std::string& what) {
    engine::GameObject* camera = house_->Find("PropShotCamera");
    camera->transform().SetPosition(eye);
    camera->transform().LookAt(at);
    house_->Step();
    Picture p = target_->Render(house_->world());
    if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP")) {
      std::string error;
      p.WritePng(std::string(dump) + "/props_" + what + ".png", error);
    }
    return p;
  }

  // The view with and without the named object.
  Showing Isolate(const char* name, Vec3 eye, Vec3 at) {
    engine::GameObject* o = house_->Find(name);
    EXPECT_NE(o, nullptr) << name << " is not in the house";
    if (!o) return {};
    Picture with = Shot(eye, at, std::string("kitchen"));
    o->SetActive(false);
    Picture without = Shot(eye, at, std::string("kitchen_without_") + name);
    o->SetActive(true);
    return Compare(with, without);
  }

  static engine::OffscreenRenderer* target_;
  static harness::Harness* house_;
};
engine::OffscreenRenderer* PropShotTest::target_ = nullptr;
harness::Harness* PropShotTest::house_ = nullptr;

const Vec3 kKitchenEye{-76.7f, 1.55f, -88.4f}, kKitchenAt{-74.9f, 0.9f, -85.85f};

TEST_F(PropShotTest, FridgeAndStoveStandOutFromTheWallAsSmoothEnamel) {
  for (const char* name : {"kitchenFridge", "Stove"}) {
    SCOPED_TRACE(name);
    Showing s = Isolate(name, kKitchenEye, kKitchenAt);
    ASSERT_GT(s.pixels, kW * kH / 40) << "hardly in the view";
    EXPECT_GT(s.contrast, 40.0f) << "no lighter or darker than the wall behind it";
    EXPECT_LT(s.grain, 1.5f) << "its surface is grainy like stone";
  }
}

TEST_F(PropShotTest, OtherViewsAreDrawn) {
  struct View {
    const char* name;
    Vec3 eye, at;
  };
  for (const View& v : {View{"car", {-62.6f, 1.7f, -86.4f}, {-66.8f, 0.7f, -90.5f}},
                        View{"car_side", {-69.6f, 1.5f, -88.0f}, {-66.6f, 0.5f, -91.0f}},
                        View{"bedroom", {-86.6f, 1.6f, -91.6f}, {-86.3f, 0.7f, -94.3f}},
                        View{"living", {-84.3f, 1.6f, -89.3f}, {-85.6f, 0.6f, -86.5f}},
                        View{"kitchen_table", {-76.0f, 1.5f, -88.6f}, {-77.6f, 0.5f, -87.0f}},
                        View{"bed", {-86.8f, 1.4f, -92.3f}, {-88.0f, 0.5f, -94.0f}},
                        View{"wardrobe", {-86.8f, 1.3f, -93.2f}, {-84.85f, 1.0f, -94.1f}},
                        View{"bath", {-80.3f, 4.5f, -87.7f}, {-79.4f, 3.3f, -86.4f}},
                        View{"rocking_chair", {-83.3f, 1.3f, -99.2f}, {-84.6f, 0.5f, -100.7f}}}) {
    Picture p = Shot(v.eye, v.at, v.name);
    float lo = 255, hi = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) lo = std::min(lo, Grey(p.At(x, y))), hi = std::max(hi, Grey(p.At(x, y)));
    EXPECT_GT(hi - lo, 20.0f) << v.name << " is one colour";
  }
}

// Each carried item the hand shows changes the player's view: its shapes are
// built and drawn in front of the camera.
TEST_F(PropShotTest, EveryCarriedItemShowsInTheHand) {
  struct Carried {
    const char* item;
    const char* handModel;
  };
  // (a new item makes the hand let the last one go, in front of the player:
  // the large ones come last)
  const Carried carried[] = {
      {"Axe", "FPS_axe"},           {"Molotok", "FPS_molotok"},       {"wrench01", "FPS_wrench01"},
      {"Screwdriver", "FPS_screwdriver"}, {"Crowbar", "FPS_crowbar"},   {"KeyDark", "FPS_keyDark"},
      {"KeyGreen", "FPS_keyGreen"}, {"KeyRed", "FPS_keyRed"},           {"Knife", "FPS_knife"},
      {"Kusachki", "FPS_kusachki"}, {"Saw", "FPS_saw"},                 {"keycar", "FPS_keycar"},
      {"canoePaddle", "FPS_canoe_paddle"}, {"jerrycan", "FPS_jerrycan"}, {"wheel1", "FPS_wheel"}};
  engine::GameObject* camera = house_->Find("PropShotCamera");
  camera->SetActive(false);  // the player's own view
  for (const Carried& c : carried) {
    game::VariblesGlobal::SelectObject = c.item;
    house_->StepSeconds(1.0f);  // the pose has blended in
    engine::GameObject* model = house_->Find(c.handModel);
    ASSERT_NE(model, nullptr) << c.item << ": the hand does not show " << c.handModel;
    const Picture with = target_->Render(house_->world());
    if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP")) {
      std::string error;
      with.WritePng(std::string(dump) + "/held_" + c.item + ".png", error);
    }
    model->SetActive(false);
    const Picture without = target_->Render(house_->world());
    EXPECT_GT(Compare(with, without).pixels, kW * kH / 1000) << c.item << " does not show in the hand";
  }
  game::VariblesGlobal::SelectObject = "";
  camera->SetActive(true);
}

}  // namespace
