// The texts on the walls of chapter 1 (signs, a note, a photo caption, two
// quotations) can be read by a player standing in front of them: from a
// place the player can stand, with nothing in between, the lines are tall
// enough on screen and the letters stand out from the wall behind them.
// RIDORA_WALL_TEXTS_DIR=folder writes what the player sees there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/state/VariblesGlobal.h"
#include "tests/harness/Harness.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 640, kHeight = 360;
constexpr float kFieldOfView = 60.0f;  // the player's camera
constexpr float kReadingDistance = 2.0f;
constexpr float kEyeHeight = 1.7f;  // above the floor the player stands on
constexpr float kStrokeContrast = 30.0f;  // grey levels between a letter and its background
constexpr int kStrokePixelsPerLetter = 6;  // at 640 x 360, on average over the letters

// Letters of a text: its characters but spaces and line breaks.
int Letters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80 && c != ' ' && c != '\n') ++n;
  return n;
}

// Grey level 0..255.
float Grey(engine::Color c) { return 255.0f * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b); }

TEST(WallTextsTest, EveryWallTextCanBeReadFromInFrontOfIt) {
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(kWidth, kHeight, error);
  if (!renderer) FAIL() << "no GL context: " << error;
  game::VariblesGlobal::GameMode = 0;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  h.StepSeconds(0.5f);
  engine::GameObject* viewer = h.world().Spawn("Reader");
  auto* camera = viewer->AddComponent<engine::Camera>();
  camera->fieldOfView = kFieldOfView;
  camera->depth = 100;
  const float pixelsPerRadian = kHeight / (2.0f * std::tan(0.5f * kFieldOfView * engine::kDeg2Rad));

  int labels = 0;
  for (int n = 1; n <= 7; ++n) {
    const std::string name = "Pictures" + std::to_string(n);
    SCOPED_TRACE(name);
    engine::GameObject* label = h.Find(name);
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->text.empty()) << "the label shows nothing";
    ++labels;

    // The reader stands on the floor in front of the text, looking at it.
    const Vec3 at = label->transform().position();
    Vec3 facing = label->transform().forward();
    facing.y = 0;
    facing = facing.Normalized();
    const Vec3 above = at - facing * kReadingDistance;
    engine::RaycastHit floor;
    ASSERT_TRUE(engine::Physics::Raycast(h.world(), above, Vec3{0, -1, 0}, floor, 3.0f)) << "no floor in front";
    const Vec3 eye = floor.point + Vec3{0, kEyeHeight, 0};
    EXPECT_TRUE(engine::Physics::OverlapSphere(h.world(), floor.point + Vec3{0, 1.0f, 0}, 0.3f).empty())
        << "nowhere to stand in front of it";
    engine::RaycastHit between;
    EXPECT_FALSE(engine::Physics::Linecast(h.world(), eye, at - facing * 0.05f, between))
        << "\"" << (between.gameObject ? between.gameObject->name() : "?") << "\" is in the way";

    const float distance = engine::Distance(eye, at);
    const float lineScale = std::fabs(label->transform().lossyScale().y);
    const float linePixels = text->size * lineScale / distance * pixelsPerRadian;
    EXPECT_GE(linePixels * 720.0f / kHeight, 22.0f) << "lines too small on a 720-line screen from " << distance << " m";

    // The letters against the wall: the view with and without them.
    viewer->transform().SetPosition(eye);
    viewer->transform().LookAt(at);
    const engine::Picture with = renderer->Render(h.world());
    const std::string kept = text->text;
    text->text.clear();
    const engine::Picture without = renderer->Render(h.world());
    text->text = kept;
    // Letter strokes: pixels the text changes by a clear step of grey.
    int strokes = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (std::fabs(Grey(with.At(x, y)) - Grey(without.At(x, y))) >= kStrokeContrast) ++strokes;
    EXPECT_GE(strokes, kStrokePixelsPerLetter * Letters(kept))
        << "the letters hardly stand out from what is behind them";
    if (const char* dir = std::getenv("RIDORA_WALL_TEXTS_DIR")) {
      with.WritePng(std::string(dir) + "/" + name + ".png", error);
      std::printf("%s: %.2f m, lines %.1f px at 720, %d stroke pixels\n", name.c_str(), distance,
                  linePixels * 720.0f / kHeight, strokes);
    }
  }
  EXPECT_EQ(labels, 7);
}

}  // namespace
