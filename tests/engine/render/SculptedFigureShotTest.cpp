// The sculpted characters seen by a camera: their silhouettes must read as
// standing people, and a pose must move their arms (not their feet).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "OffscreenFixture.h"
#include "SceneBuilder.h"
#include "engine/anim/SculptedBody.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Animator.h"
#include "engine/core/ProcessState.h"

using namespace engine;

namespace {

constexpr int kW = 240, kH = 320;

struct Silhouette {
  int left = kW, right = -1, top = kH, bottom = -1;
  std::vector<int> rowWidth = std::vector<int>(kH, 0);
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The pixels where the two pictures differ: the figure against the empty room.
Silhouette Difference(const Picture& with, const Picture& without) {
  Silhouette s;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color a = with.At(x, y), b = without.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.03f) continue;
      s.left = std::min(s.left, x);
      s.right = std::max(s.right, x);
      s.top = std::min(s.top, y);
      s.bottom = std::max(s.bottom, y);
      ++s.rowWidth[static_cast<size_t>(y)];
    }
  return s;
}

class SculptedFigureShotTest : public OffscreenTest<kW, kH> {
 protected:

  Picture Shot(const World& w, const std::string& what) {
    Picture p = target_->Render(w);
    if (const char* dump = std::getenv("RIDORA_RENDER_TEST_DUMP")) {
      std::string error;
      p.WritePng(std::string(dump) + "/sculpted_" + what + ".png", error);
    }
    return p;
  }

};

// A lit room with the character at the origin facing the camera.
GameObject* Stage(World& w, const char* resource, Vec3 eye, Vec3 lookAt) {
  w.SetResources(std::make_shared<ContentLoader>(RIDORA_SOURCE_CONTENT_DIR));
  rendertest::AddCamera(w, "Main Camera", eye, lookAt, 0);
  rendertest::AddMesh(w, "Floor", "plane", {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
  rendertest::AddLight(w, "Key", LightType::Directional, {1, 4, 4}, {0, 0, 0}, {1, 1, 1, 1}, 1.0f, 0);
  GameObject* o = w.Instantiate(resource);
  if (o) o->transform().SetPosition({0, 0, 0});
  w.Step(1.0f / 60);
  return o;
}

TEST_F(SculptedFigureShotTest, EachFigureStandsWithItsHeadAtTheTopOfANarrowSilhouette) {
  for (const char* resource : {"Characters/Ridora", "Characters/Grandpa"}) {
  SCOPED_TRACE(resource);
  ProcessState::ResetAll();
  World w(3);
  GameObject* ridora = Stage(w, resource, {0, 1.05f, 3.8f}, {0, 1.0f, 0});
  ASSERT_NE(ridora, nullptr);
  ASSERT_NE(ridora->GetComponent<SculptedBody>(), nullptr);
  Picture with = Shot(w, std::string(resource).substr(11) + "_front");
  ridora->SetActive(false);
  Picture without = Shot(w, "room");
  Silhouette s = Difference(with, without);
  ASSERT_GT(s.height(), kH / 3) << "the figure is not in the picture";
  float ratio = float(s.height()) / float(s.width());
  EXPECT_GT(ratio, 2.0f);
  EXPECT_LT(ratio, 5.0f);
  // The head: the top tenth of the figure is narrower than half its widest
  // row, and centred over it.
  int widest = *std::max_element(s.rowWidth.begin(), s.rowWidth.end());
  int headRows = std::max(1, s.height() / 10);
  for (int y = s.top; y < s.top + headRows; ++y)
    EXPECT_LT(s.rowWidth[size_t(y)], widest / 2) << "row " << y;
  float centre = (s.left + s.right) * 0.5f;
  float headCentre = 0;
  int headCount = 0;
  for (int x = 0; x < kW; ++x) {
    Color a = with.At(x, s.top + headRows / 2), b = without.At(x, s.top + headRows / 2);
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= 0.03f) {
      headCentre += float(x);
      ++headCount;
    }
  }
  ASSERT_GT(headCount, 0);
  EXPECT_NEAR(headCentre / float(headCount), centre, s.width() * 0.15f);
  }
}

TEST_F(SculptedFigureShotTest, EachFaceCloseUpHasFeatures) {
  // The face, lit from the front: eyes, nose and mouth are darker or lighter
  // than the skin round them (a face, not a smooth ball).
  struct Close { const char* resource; Vec3 eye, head; };
  for (const Close& c : {Close{"Characters/Ridora", {0, 1.62f, 1.0f}, {0, 1.6f, 0.3f}},
                         Close{"Characters/Grandpa", {0, 1.95f, 0.75f}, {0, 1.93f, 0.1f}}}) {
  SCOPED_TRACE(c.resource);
  ProcessState::ResetAll();
  World w(3);
  GameObject* ridora = Stage(w, c.resource, c.eye, c.head);
  ASSERT_NE(ridora, nullptr);
  Picture face = Shot(w, std::string(c.resource).substr(11) + "_face");
  ridora->SetActive(false);
  Picture room = Shot(w, "room_face");
  Silhouette s = Difference(face, room);
  ASSERT_GT(s.width(), kW / 6) << "the head is not in the picture";
  // Spread of brightness inside the head's box: features make contrast.
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = s.top; y <= s.bottom; ++y)
    for (int x = s.left; x <= s.right; ++x) {
      Color px = face.At(x, y);
      double l = 0.3 * px.r + 0.6 * px.g + 0.1 * px.b;
      sum += l;
      sum2 += l * l;
      ++n;
    }
  double mean = sum / n, sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
  EXPECT_GT(sd, 0.05);
  }
}

TEST_F(SculptedFigureShotTest, TheDogSeenFromTheSideIsLongerThanTallWithItsHeadHighAtTheFrontAndFourLegs) {
  World w(3);
  // From +x the dog's front (+z) is on the right of the picture.
  GameObject* dog = Stage(w, "Characters/Dog", {3.2f, 0.55f, 0.1f}, {0, 0.5f, 0.1f});
  ASSERT_NE(dog, nullptr);
  ASSERT_NE(dog->GetComponent<SculptedBody>(), nullptr);
  Picture with = Shot(w, "Dog_side");
  dog->SetActive(false);
  Picture without = Shot(w, "room_dog");
  Silhouette s = Difference(with, without);
  ASSERT_GT(s.width(), kW / 3) << "the dog is not in the picture";
  float ratio = float(s.height()) / float(s.width());
  EXPECT_GT(ratio, 0.55f);
  EXPECT_LT(ratio, 1.1f);
  auto changed = [&](int x, int y) {
    Color a = with.At(x, y), b = without.At(x, y);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= 0.03f;
  };
  // The head is the highest part, in the front third.
  float top = 0;
  int topCount = 0;
  for (int x = 0; x < kW; ++x)
    if (changed(x, s.top + 1)) {
      top += float(x);
      ++topCount;
    }
  ASSERT_GT(topCount, 0);
  EXPECT_GT(top / float(topCount), s.left + s.width() * 0.6f);
  // Near the ground the legs stand apart: the front pair and the hind pair.
  int y = s.bottom - s.height() / 10, runs = 0;
  for (int x = s.left; x <= s.right; ++x)
    if (changed(x, y) && (x == s.left || !changed(x - 1, y))) ++runs;
  EXPECT_GE(runs, 2) << "row " << y;
}

}  // namespace
