// Drawing small scenes offscreen and looking at the pictures.
#include <cmath>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/SceneBuilder.h"

using namespace engine;
using namespace rendertest;

namespace {

// Both sizes matter to the pixel sums below: one picture is 160 * 120 * 4 = 76800 bytes.
constexpr int kW = 160, kH = 120;

// Shares one offscreen renderer among the tests, while each test builds a World of its own. A test
// renders, turns a world point into a pixel with ScreenOf, and checks the averaged colour there.
class RendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    target_ = OffscreenRenderer::Create(kW, kH, error).release();
    ASSERT_NE(target_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete target_;
    target_ = nullptr;
  }
  // The assert in SetUpTestSuite leaves only that function, so the pointer is checked again here:
  // a failure in SetUp keeps the test body from dereferencing null.
  void SetUp() override { ASSERT_NE(target_, nullptr); }

  // Where a world point lands in the picture (row 0 at the top).
  static void ScreenOf(const World& w, Vec3 p, int& x, int& y) {
    // Needs an active camera, and a point in front of it and inside the picture: the depth is
    // ignored and nothing is clamped.
    Vec3 s = Camera::Active(w)->WorldToScreenPoint(p, {float(kW), float(kH)});
    x = int(s.x);
    // Screen y grows upwards but rows grow downwards: s.y of 0 gives row 119, and 119.5 gives row
    // 0.
    y = kH - 1 - int(s.y);
  }
  // A 7 x 7 block centred on the pixel, x - 3 to x + 3, so one odd pixel or the rounding in
  // ScreenOf hardly moves the result.
  static Color Around(const Picture& img, int x, int y) { return img.Average(x - 3, y - 3, 7, 7); }

  static OffscreenRenderer* target_;
};
OffscreenRenderer* RendererTest::target_ = nullptr;

TEST_F(RendererTest, PictureHasTheAskedSizeAndIsNotOneColour) {
  World w;
  BuildRedBoxRoom(w);
  Picture img = target_->Render(w);
  if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP")) {
    std::string error;
    img.WritePng(dump, error);
  }
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  ASSERT_EQ(img.rgba.size(), size_t(kW) * kH * 4);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    colours.insert(uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u);
}

TEST_F(RendererTest, LitRedBoxIsRedWhereItStands) {
  World w;
  BuildRedBoxRoom(w);
  Picture img = target_->Render(w);
  int x, y;
  ScreenOf(w, {0, 0.5f, -0.5f}, x, y);  // middle of the face towards the camera
  Color box = Around(img, x, y);
  EXPECT_GT(box.r, 0.35f);
  EXPECT_GT(box.r, 2.0f * box.g);
  EXPECT_GT(box.r, 2.0f * box.b);
  // The floor beside it is grey, not red.
  ScreenOf(w, {1.8f, 0, -1.0f}, x, y);
  Color floor = Around(img, x, y);
  EXPECT_LT(std::fabs(floor.r - floor.g), 0.1f);
  EXPECT_GT(floor.g, 0.1f);
  EXPECT_EQ(target_->renderer().stats().lights, 2);
}

TEST_F(RendererTest, HigherDepthCameraTakesOverAndGivesTheViewBack) {
  World w;
  BuildRedBoxRoom(w);
  AddMesh(w, "BlueBall", "sphere", {6, 0.5f, 0}, {1, 1, 1}, {0.1f, 0.2f, 0.9f, 1});
  GameObject* side = AddCamera(w, "Wardrobe Camera", {6, 1, -2}, {6, 0.5f, 0}, 5);
  auto* sideCam = side->GetComponent<Camera>();
  sideCam->SetEnabled(false);
  Picture before = target_->Render(w);

  sideCam->SetEnabled(true);
  Picture during = target_->Render(w);
  EXPECT_GT(MeanDifference(before, during), 10.0);
  Color centre = during.Average(kW / 2 - 4, kH / 2 - 4, 8, 8);
  EXPECT_GT(centre.b, centre.r + 0.1f) << "the side camera looks at the blue ball";

  sideCam->SetEnabled(false);
  Picture after = target_->Render(w);
  // A mean below 0.01 over 76800 bytes allows a total difference of less than 768 steps.
  EXPECT_LT(MeanDifference(before, after), 0.01);

  // Deactivating the object hides its camera the same way.
  sideCam->SetEnabled(true);
  side->SetActive(false);
  EXPECT_LT(MeanDifference(before, target_->Render(w)), 0.01);
}

TEST_F(RendererTest, SwitchingRendererAndLightOffChangesThePicture) {
  World w;
  BuildRedBoxRoom(w);
  Picture lit = target_->Render(w);
  int x, y;
  ScreenOf(w, {0, 0.5f, -0.5f}, x, y);

  w.Find("Spot")->GetComponent<Light>()->SetEnabled(false);
  w.Find("Sun")->GetComponent<Light>()->SetEnabled(false);
  Picture dark = target_->Render(w);
  EXPECT_LT(Around(dark, x, y).r, Around(lit, x, y).r - 0.1f);
  EXPECT_EQ(target_->renderer().stats().lights, 0);

  w.Find("RedBox")->GetComponent<MeshRenderer>()->SetEnabled(false);
  Picture hidden = target_->Render(w);
  Color where = Around(hidden, x, y);
  EXPECT_LT(where.r, where.g + 0.1f) << "the box is gone, the floor or background shows";
}

TEST_F(RendererTest, FogAndAmbientComeFromRenderSettings) {
  World w;
  BuildRedBoxRoom(w);
  int x, y;
  ScreenOf(w, {0, 0.5f, -0.5f}, x, y);
  Picture clear = target_->Render(w);
  auto* settings = w.Spawn("Settings")->AddComponent<RenderSettings>();
  settings->fogColor = {0, 1, 0, 1};
  settings->fogDensity = 2.0f;  // thick green fog: the box at ~4 m all but vanishes
  Picture foggy = target_->Render(w);
  Color c = Around(foggy, x, y);
  EXPECT_GT(c.g, 0.8f);
  EXPECT_LT(c.r, Around(clear, x, y).r);

  // Fog goes off first: its colour has no red, so with it still on the box's red would already be
  // near zero and the last check would pass without brightness doing anything.
  settings->fogDensity = 0;
  settings->brightness = 0;
  Picture black = target_->Render(w);
  EXPECT_LT(Around(black, x, y).r, 0.01f);
}

TEST_F(RendererTest, EightColouredLightsAllReachOneWall) {
  World w;
  AddCamera(w, "Cam", {0, 0, -6}, {0, 0, 0}, 0);
  // The wall's front face is at z = -0.1, half a unit from each lamp at z = -0.6. A neighbouring
  // lamp, one unit along, is sqrt(1 + 0.25) = 1.118 from the point under test, just inside its
  // range of 1.2.
  AddMesh(w, "Wall", "box", {0, 0, 0}, {8, 8, 0.2f}, {1, 1, 1, 1});
  auto* settings = w.Spawn("Settings")->AddComponent<RenderSettings>();
  settings->ambientColor = {0, 0, 0, 1};
  std::vector<Light*> lights;
  for (int i = 0; i < 8; ++i) {
    float x = -3.5f + float(i);
    lights.push_back(AddLight(w, "L" + std::to_string(i), LightType::Point, {x, 0, -0.6f}, {x, 0, -0.6f},
                              {1, 1, 1, 1}, 1.0f, 1.2f));
  }
  Picture all = target_->Render(w);
  EXPECT_EQ(target_->renderer().stats().lights, 8);
  for (int i = 0; i < 8; ++i) {
    int px, py;
    ScreenOf(w, {-3.5f + float(i), 0, -0.1f}, px, py);
    EXPECT_GT(Around(all, px, py).r, 0.2f) << "light " << i;
    lights[size_t(i)]->SetEnabled(false);
    Picture without = target_->Render(w);
    // Only the faint ends of its neighbours' ranges are left.
    EXPECT_LT(Around(without, px, py).r, 0.3f * Around(all, px, py).r) << "light " << i << " off";
    // Switched on again because the next lamp is also compared with the picture that has all eight
    // lit.
    lights[size_t(i)]->SetEnabled(true);
  }
}

// Four lamps round a box and a fifth coming down over it: on the way the
// fifth takes the place of one of the four, and the box's light changes
// smoothly all the same (an object runs at most four lights).
TEST_F(RendererTest, LightTakingAnotherOnesPlaceDoesNotPop) {
  World w;
  // The small z offset keeps the view from being exactly vertical, where the look direction alone
  // leaves the roll undefined.
  AddCamera(w, "Cam", {0, 3, -0.01f}, {0, 0, 0}, 0);
  auto* settings = w.Spawn("Settings")->AddComponent<RenderSettings>();
  settings->ambientColor = {0, 0, 0, 1};
  // Each is 1.5 from the middle of the box's top face. The fifth starts 2.7 above that point and
  // ends 1.2 above it, drawing level with them at step 24 (y = 1.8).
  const Vec3 around[4] = {{1.5f, 0.3f, 0}, {-1.5f, 0.3f, 0}, {0, 0.3f, 1.5f}, {0, 0.3f, -1.5f}};
  for (int i = 0; i < 4; ++i)
    AddLight(w, "L" + std::to_string(i), LightType::Point, around[i], around[i], {1, 1, 1, 1}, 0.1f, 3.0f);
  Light* coming = AddLight(w, "Coming", LightType::Point, {0, 3, 0}, {0, 3, 0}, {1, 1, 1, 1}, 0.1f, 3.0f);
  AddMesh(w, "Box", "box", {0, 0, 0}, {0.6f, 0.6f, 0.6f}, {1, 1, 1, 1});
  int px, py;
  ScreenOf(w, {0, 0.3f, 0}, px, py);
  // The -1 marks that there is no earlier value yet, as brightness is not negative: 31 pictures
  // give 30 steps to compare.
  float previous = -1, largestStep = 0, first = 0, last = 0;
  for (int step = 0; step <= 30; ++step) {
    coming->transform().SetPosition({0, 3.0f - 0.05f * float(step), 0});
    float v = Around(target_->Render(w), px, py).r;
    if (previous >= 0) largestStep = std::max(largestStep, std::fabs(v - previous));
    (step == 0 ? first : last) = v;
    previous = v;
  }
  // Shows that the lamp does reach the box; without this, a lamp that did nothing would pass the
  // smoothness check.
  EXPECT_GT(last, first + 0.1f);
  EXPECT_LT(largestStep, 0.06f) << "from " << first << " to " << last;
}

// A lamp on the far side of a wall lights nothing the camera sees of it, so
// the wall does not run it; the same lamp on the camera's side it does.
TEST_F(RendererTest, WallRunsOnlyTheLampsOnTheSideTheCameraSees) {
  struct Case { const char* name; float lampZ; float turned; long lights; };
  // The wall fills z -0.1 to 0.1 and the camera is at z -4, so a lamp at 0.8 is on the far side
  // and one at -0.8 on the near side. Turned by 30 degrees, the wall is expected to run the lamp
  // though it still stands at 0.8.
  const Case cases[] = {{"behind", 0.8f, 0, 0}, {"in front", -0.8f, 0, 1}, {"behind, wall turned", 0.8f, 30, 1}};
  for (const Case& c : cases) {
    World w;
    AddCamera(w, "Cam", {0, 0, -4}, {0, 0, 0}, 0);
    auto* settings = w.Spawn("Settings")->AddComponent<RenderSettings>();
    settings->ambientColor = {0.2f, 0.2f, 0.2f, 1};
    MeshRenderer* wall = AddMesh(w, "Wall", "box", {0, 0, 0}, {3, 3, 0.2f}, {1, 1, 1, 1});
    wall->transform().SetRotation(Quat::Euler(0, c.turned, 0));
    Light* lamp = AddLight(w, "Lamp", LightType::Point, {0, 0, c.lampZ}, {0, 0, c.lampZ}, {1, 1, 1, 1}, 1, 3);
    Picture lit = target_->Render(w);
    EXPECT_EQ(target_->renderer().stats().objectLights, c.lights) << c.name;
    lamp->SetEnabled(false);
    Picture dark = target_->Render(w);
    // Only a lamp that was left out must make no difference: this shows that leaving it out costs
    // nothing in the picture.
    if (c.lights == 0) {
      EXPECT_LT(MeanDifference(lit, dark), 0.01) << c.name << ": the picture is the same as without it";
    }
  }
}

// A lamp in the next room lights nothing of this one through the wall
// between, though its range reaches across: the floor here looks as with the
// lamp off. Without the wall the same lamp lights it.
TEST_F(RendererTest, LampInTheNextRoomDoesNotLightThroughTheWall) {
  // The second pass is the control: it shows the lamp is strong enough to change this view, so
  // equal pictures in the first pass mean the wall blocked it.
  for (bool wall : {true, false}) {
    World w;
    AddCamera(w, "Cam", {3.5f, 1.6f, -2.5f}, {1.5f, 0, 0.5f}, 0);
    w.Spawn("Settings")->AddComponent<RenderSettings>()->ambientColor = {0.15f, 0.15f, 0.15f, 1};
    AddMesh(w, "Floor", "box", {2.5f, -0.05f, 0}, {5, 0.1f, 6}, {0.8f, 0.8f, 0.8f, 1});
    // The wall stands at x -0.2 to 0, between the lamp at x -1.5 and the floor, which starts at x
    // 0. It is 3 high, above the lamp's 2.5, and as deep as the floor, so no straight line from
    // the lamp to the floor's top gets round it.
    if (wall) AddMesh(w, "Wall", "box", {-0.1f, 1.5f, 0}, {0.2f, 3, 6}, {0.8f, 0.8f, 0.8f, 1});
    Light* lamp = AddLight(w, "Lamp", LightType::Point, {-1.5f, 2.5f, 0}, {-1.5f, 2.5f, 0}, {1, 1, 1, 1}, 2, 6);
    Picture lit = target_->Render(w);
    lamp->SetEnabled(false);
    Picture dark = target_->Render(w);
    if (wall)
      EXPECT_LT(MeanDifference(lit, dark), 0.01) << "the lamp shows through the wall";
    else
      EXPECT_GT(MeanDifference(lit, dark), 3.0) << "without the wall the lamp lights the floor";
  }
}

TEST_F(RendererTest, ObjectsOutsideTheViewAreCulledAndSharedMeshesBatched) {
  World w;
  AddCamera(w, "Cam", {0, 5, -20}, {0, 0, 0}, 0);
  AddLight(w, "Sun", LightType::Directional, {0, 10, 0}, {0, 0, 5}, {1, 1, 1, 1}, 1, 0);
  // Integer division makes rows of ten: box 37 stands at x = 2, z = 3. All share one mesh name and
  // one colour, so a single draw call can cover the 100 instances.
  for (int i = 0; i < 100; ++i) AddMesh(w, "B" + std::to_string(i), "box", {float(i % 10) - 5, 0, float(i / 10)}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
  AddMesh(w, "Behind", "box", {0, 0, -40}, {1, 1, 1}, {1, 1, 1, 1});
  target_->Render(w);
  const RenderStats& s = target_->renderer().stats();
  EXPECT_EQ(s.instances, 100);
  EXPECT_EQ(s.culled, 1);
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.triangles, 100 * 12);
}

TEST_F(RendererTest, GeneratedMeshIsDrawn) {
  World w;
  AddCamera(w, "Cam", {0, 0, -3}, {0, 0, 0}, 0);
  AddLight(w, "Sun", LightType::Directional, {0, 0, -5}, {0, 0, 0}, {1, 1, 1, 1}, 1, 0);
  auto mesh = std::make_shared<MeshData>();
  // The parts leave a gap: the box spans x -0.8 to -0.4 and the sphere 0.3 to 0.9.
  mesh->Append(MeshData::Box({0.4f, 1.6f, 0.4f}), Mat4::TRS({-0.6f, 0, 0}, Quat::Identity(), Vec3::One()));
  mesh->Append(MeshData::Sphere(0.3f), Mat4::TRS({0.6f, 0, 0}, Quat::Identity(), Vec3::One()));
  auto* r = AddMesh(w, "Prop", "box", {0, 0, 0}, {1, 1, 1}, {0.1f, 0.9f, 0.1f, 1});
  // Replaces the built-in box named above. If that one were still drawn, it would fill the gap and
  // the background check would fail.
  r->SetMesh(mesh);
  Picture img = target_->Render(w);
  int x, y;
  ScreenOf(w, {-0.6f, 0.5f, -0.2f}, x, y);
  EXPECT_GT(Around(img, x, y).g, 0.5f);
  ScreenOf(w, {0, 0.5f, 0}, x, y);  // between the two parts: background
  EXPECT_LT(Around(img, x, y).g, 0.1f);
}

TEST_F(RendererTest, MirroredObjectIsDrawnFromOutside) {
  World w;
  BuildRedBoxRoom(w);
  // A negative scale on one axis reverses the winding of the triangles, so without allowing for it
  // the near faces would count as back faces. The box is symmetric, so it stays in the same place.
  w.Find("RedBox")->transform().SetLocalScale({-1, 1, 1});
  Picture img = target_->Render(w);
  int x, y;
  ScreenOf(w, {0, 0.5f, -0.5f}, x, y);
  Color box = Around(img, x, y);
  EXPECT_GT(box.r, 0.35f) << "the face towards the camera is drawn and lit";
  EXPECT_GT(box.r, 2.0f * box.g);
}

TEST_F(RendererTest, TextLabelDrawsGlyphsInItsColour) {
  World w;
  AddCamera(w, "Cam", {0, 0, -2}, {0, 0, 0}, 0);
  GameObject* label = w.Spawn("Label");
  auto* text = label->AddComponent<TextMesh>();
  text->text = "HHHH";
  text->size = 0.5f;
  // The scene has no light, so the label must show its own colour unlit.
  text->color = {1, 1, 0, 1};
  Picture img = target_->Render(w);
  if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP_TEXT")) {
    text->text = "Ridora Жж\nşğİ 日本";
    std::string error;
    target_->Render(w).WritePng(dump, error);
    text->text = "HHHH";
  }
  EXPECT_GT(target_->renderer().stats().textGlyphs, 0);
  int yellow = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color c = img.At(x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) ++yellow;
    }
  EXPECT_GT(yellow, 50);
  text->text = "";
  Picture empty = target_->Render(w);
  EXPECT_EQ(target_->renderer().stats().textGlyphs, 0);
  EXPECT_GT(MeanDifference(img, empty), 1.0);
}

TEST_F(RendererTest, NoActiveCameraGivesABlackFrame) {
  World w;
  BuildRedBoxRoom(w);
  w.Find("Main Camera")->SetActive(false);
  Picture img = target_->Render(w);
  Color avg = img.Average(0, 0, kW, kH);
  EXPECT_LT(avg.r + avg.g + avg.b, 0.001f);
}

TEST_F(RendererTest, ScreenshotIsWrittenAsPng) {
  World w;
  BuildRedBoxRoom(w);
  Picture img = target_->Render(w);
  // In this test program's own scratch folder: runs side by side never share the file.
  const char* scratch = std::getenv("TEST_TMPDIR");
  // The c_str() belongs to a temporary path that lives until the end of this statement, and the
  // new path copies the characters before then. Splitting the expression would leave a dangling
  // pointer.
  auto path = std::filesystem::path(scratch ? scratch : std::filesystem::temp_directory_path().c_str()) /
              "ridora_render_test.png";
  std::string error;
  ASSERT_TRUE(img.WritePng(path.string(), error)) << error;
  FILE* f = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {0};
  ASSERT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG file starts with an eight-byte signature whose bytes 1 to 3 are these letters; byte 0 is
  // not text.
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
  std::filesystem::remove(path);

  EXPECT_FALSE(img.WritePng("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos);
}

}  // namespace
