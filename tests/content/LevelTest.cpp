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
#include "tests/content/HouseSupport.h"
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

struct Place {
  const char* name;
  engine::Vec3 at;
};

// A walk on the mesh that reaches `to` itself, not the nearest reachable point.
bool CompleteWalk(const engine::NavigationSystem& nav, engine::Vec3 from, engine::Vec3 to) {
  std::vector<engine::Vec3> corners;
  bool partial = true;
  if (!nav.CalculatePath(from, to, corners, &partial) || partial || corners.empty()) return false;
  return engine::Distance(corners.back(), to) < 0.3f;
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
// joined to the spawn point by a complete path (the first-floor one once the
// stair-hall barrels are smashed).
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
  std::vector<engine::Vec3> markers;  // looked up before the level's first frames put some away
  for (const auto& p : points) {
    engine::GameObject* o = h.Find(p.name);
    ASSERT_NE(o, nullptr) << p.name;
    markers.push_back(o->transform().position());
  }
  house::SmashStairHallBarrels(h);
  for (size_t i = 0; i < std::size(points); ++i) {
    const auto& p = points[i];
    SCOPED_TRACE(p.name);
    engine::Vec3 at;
    ASSERT_TRUE(nav.SamplePosition(markers[i], p.reach, at)) << "not on the navigation mesh";
    EXPECT_TRUE(CompleteWalk(nav, from, at)) << "no complete walk from the spawn point";
  }
}

// The barrels at the top of the cellar stairs also bar the way to the stairs
// up: once they are smashed the stairs join the storeys on the mesh, and an
// opponent walks from the ground floor up to the first-floor rooms and back.
TEST(LevelTest, StairsJoinTheGroundFloorToTheFirstFloorBothWaysOnceTheBarrelsAreGone) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();
  ASSERT_TRUE(nav.hasNavMesh());
  house::SmashStairHallBarrels(h);
  using house::kOx;
  using house::kOz;
  const Place down[] = {{"stair hall", {kOx + 5.3f, 0.0f, kOz + 3.0f}},
                        {"entrance hall", {kOx + 8.5f, 0.0f, kOz + 8.0f}},
                        {"corridor by the spawn bedroom", {kOx + 2.5f, 0.0f, kOz + 5.0f}}};
  const Place up[] = {{"first-floor bedroom", {kOx + 2.5f, 3.0f, kOz + 8.0f}},
                      {"first-floor storeroom", {kOx + 2.5f, 3.0f, kOz + 2.0f}},
                      {"upper hall", {kOx + 7.5f, 3.0f, kOz + 3.0f}}};
  for (const Place& from : down)
    for (const Place& to : up) {
      SCOPED_TRACE(std::string(from.name) + " <-> " + to.name);
      engine::Vec3 a, b;
      ASSERT_TRUE(nav.SamplePosition(from.at, 0.5f, a)) << from.name << " is off the mesh";
      ASSERT_TRUE(nav.SamplePosition(to.at, 0.5f, b)) << to.name << " is off the mesh";
      EXPECT_LT(std::abs(b.y - to.at.y), 0.3f) << to.name << " sampled on another storey";
      EXPECT_TRUE(CompleteWalk(nav, a, b)) << "no complete walk up the stairs";
      EXPECT_TRUE(CompleteWalk(nav, b, a)) << "no complete walk down the stairs";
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
