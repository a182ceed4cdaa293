// Ridora stops treading (her step sound goes silent) as soon as she is within
// 2 m of where she is heading, in a straight line, while her agent walks on to
// the place itself. So no patrol point may lie within 2 m of a place from
// which the walk to it is long, through a wall or a floor: she would come
// round the wall metres later, unheard. For every place on her part of the
// navigation mesh (reachable from her start) within 2 m of a patrol point, the
// walk from there to the point is short. Checked with the stair-hall barrels
// standing (upstairs out of her reach) and smashed.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "game/opponents/HumanMa.h"
#include "tests/content/HouseSupport.h"
#include "tests/harness/Harness.h"

namespace {

using house::kOx;
using house::kOz;
// A walk round a table and its chair to the far side (about 2 s at her
// pace); a wall between made it 6-14 m.
constexpr float kShortWalk = 5.0f;

float PathLength(const engine::NavigationSystem& nav, engine::Vec3 from, engine::Vec3 to, bool* complete) {
  std::vector<engine::Vec3> corners;
  bool partial = false;
  if (!nav.CalculatePath(from, to, corners, &partial) || corners.empty()) {
    *complete = false;
    return 0.0f;
  }
  *complete = !partial;
  float length = 0.0f;
  engine::Vec3 last = from;
  for (const engine::Vec3& c : corners) {
    length += engine::Distance(last, c);
    last = c;
  }
  return length;
}

struct LongWalk {
  std::string point;
  engine::Vec3 from;
  float straight;
  float walk;
};

// Places on the mesh within arrival distance of `point`, a grid 0.2 m apart
// at every height the mesh has there, and the ones whose walk to it is long.
std::vector<LongWalk> LongWalksTo(const engine::NavigationSystem& nav, const std::string& name, engine::Vec3 point,
                                  engine::Vec3 start) {
  std::vector<LongWalk> out;
  const float r = game::HumanMa::kArrived;
  for (float dx = -r; dx <= r; dx += 0.2f)
    for (float dz = -r; dz <= r; dz += 0.2f)
      for (float dy = -r; dy <= r; dy += 0.25f) {
        const engine::Vec3 want{point.x + dx, point.y + dy, point.z + dz};
        engine::Vec3 at;
        if (!nav.SamplePosition(want, 0.15f, at)) continue;
        if (engine::Distance(at, point) > r) continue;
        bool reached = false;
        PathLength(nav, start, at, &reached);
        if (!reached) continue;  // not a place she can be
        bool complete = false;
        const float walk = PathLength(nav, at, point, &complete);
        // No whole walk to the point at all is the longest walk of all.
        if (!complete || walk > kShortWalk) out.push_back({name, at, engine::Distance(at, point), walk});
      }
  return out;
}

std::string Listed(std::vector<LongWalk> walks) {
  std::sort(walks.begin(), walks.end(), [](const LongWalk& a, const LongWalk& b) { return a.walk > b.walk; });
  std::ostringstream out;
  out.precision(3);
  for (size_t i = 0; i < walks.size() && i < 12; ++i)
    out << "  " << walks[i].point << " from (" << walks[i].from.x - kOx << ", " << walks[i].from.y << ", "
        << walks[i].from.z - kOz << "): " << walks[i].straight << " m in a line, " << walks[i].walk
        << " m of walk\n";
  return out.str();
}

class PatrolPoints : public ::testing::TestWithParam<bool> {};

TEST_P(PatrolPoints, AreReachedByAShortWalkFromEveryPlaceWithinArrivalDistance) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  engine::GameObject* ridora = h.Find("GrandMA");
  ASSERT_NE(ridora, nullptr);
  if (GetParam()) {
    house::SmashStairHallBarrels(h);
  }
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();
  const engine::Vec3 start = ridora->transform().position();
  std::vector<LongWalk> walks;
  for (const char* name : game::HumanMa::kPatrolGame) {
    engine::GameObject* o = h.Find(name);
    ASSERT_NE(o, nullptr) << name;
    for (LongWalk& w : LongWalksTo(nav, name, o->transform().position(), start)) walks.push_back(w);
  }
  EXPECT_TRUE(walks.empty()) << walks.size() << " places (house coordinates, metres), such as\n" << Listed(walks);
}

INSTANTIATE_TEST_SUITE_P(StairHall, PatrolPoints, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "barrelsSmashed" : "barrelsStanding");
                         });

}  // namespace
