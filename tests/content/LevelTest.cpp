// The chapter-1 scene "game": it loads, bakes its navigation mesh, runs
// without errors, the places the opponents walk between are joined on the
// mesh, and the view from the spawn point is a real picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/OffscreenRenderer.h"
#include "tests/harness/Harness.h"

namespace {

// Collects warnings and errors written while it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
      if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  engine::Log::Sink previous_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(LevelTest, GameLoadsBakesAndRunsTenSecondsWithoutErrors) {
  LogCapture log;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();
  EXPECT_TRUE(nav.hasNavMesh());
  EXPECT_GT(nav.polygonCount(), 50);
  h.StepSeconds(10.0f);
  EXPECT_TRUE(log.errors.empty()) << Joined(log.errors);
  EXPECT_TRUE(log.warnings.empty()) << Joined(log.warnings);
  // The level start scattered the key items: every spawn tag is used up.
  for (const char* tag : {"GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"}) {
    EXPECT_TRUE(h.world().FindGameObjectsWithTag(tag).empty()) << tag;
  }
  ASSERT_NE(h.Find("FPSController"), nullptr);
  // The player stands on the bedroom floor, not under it.
  EXPECT_GT(h.Find("FPSController")->transform().position().y, 0.5f);
}

// Navigation points must be on the mesh (within a step of their marker) and
// joined to the spawn point by a complete path.
TEST(LevelTest, PatrolPointsAndGrandpasPostAreJoinedToTheSpawnPoint) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();
  ASSERT_TRUE(nav.hasNavMesh());
  engine::GameObject* spawn = h.Find("SpawnPoint");
  ASSERT_NE(spawn, nullptr);
  engine::Vec3 from;
  ASSERT_TRUE(nav.SamplePosition(spawn->transform().position(), 1.5f, from)) << "spawn point is off the mesh";

  const struct {
    const char* name;
    float reach;  // furniture stands on the floor: the walkable floor beside it counts
  } points[] = {{"table45", 1.6f}, {"ChairMainRoom", 1.0f}, {"pumpkin371", 1.0f}, {"kitchenFridge", 0.9f},
                {"sideTable_4", 1.0f}, {"PosGrandPA", 0.6f}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.name);
    engine::GameObject* o = h.Find(p.name);
    ASSERT_NE(o, nullptr);
    engine::Vec3 at;
    ASSERT_TRUE(nav.SamplePosition(o->transform().position(), p.reach, at)) << "not on the navigation mesh";
    std::vector<engine::Vec3> corners;
    bool partial = true;
    ASSERT_TRUE(nav.CalculatePath(from, at, corners, &partial));
    EXPECT_FALSE(partial) << "no complete walk from the spawn point";
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(engine::Distance(corners.back(), at), 0.3f)
        << "walk ends at " << corners.back().x << ", " << corners.back().y << ", " << corners.back().z;
  }
}

TEST(LevelTest, ViewFromTheSpawnPointIsNeitherBlackNorOneColour) {
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(320, 180, error);
  if (!renderer) FAIL() << "no GL context: " << error;
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  h.StepSeconds(4.0f);  // the opening curtain has gone
  engine::Picture picture = renderer->Render(h.world());
  ASSERT_FALSE(picture.empty());
  float brightest = 0.0f;
  float minLum = 10.0f, maxLum = 0.0f;
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4) {
      engine::Color c = picture.At(x, y);
      float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      brightest = std::max(brightest, lum);
      minLum = std::min(minLum, lum);
      maxLum = std::max(maxLum, lum);
    }
  }
  EXPECT_GT(brightest, 0.08f) << "the view is black";
  EXPECT_GT(maxLum - minLum, 0.05f) << "the view is one colour";
}

}  // namespace
