// The room the player starts in, and is put back in after every catch, lies
// off Ridora's rounds: walking between her start and any two of her patrol
// points, before and after the stair-hall barrels are smashed, she never has
// a clear line from her eyes to a player standing in that room, even with its
// door left open. (She senses a player at any angle within 7 m, and within her
// view as far as 50 m; either way the first thing her ray meets must be him.)

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "game/opponents/Opponent.h"
#include "game/world/Door.h"
#include "tests/content/HouseSupport.h"
#include "tests/harness/Harness.h"

namespace {

using house::ClearLine;
using house::kOx;
using house::kOz;
constexpr float kPlayerHeight = 0.98f;       // the controller's centre over the floor
constexpr float kSampleStep = 0.25f;

struct Sight {
  engine::Vec3 from;
  engine::Vec3 to;
};

// Every place a walk along the mesh passes, a step apart, and the places a
// hand's breadth to either side of it: her steering leaves the exact line.
std::vector<engine::Vec3> Walk(const engine::NavigationSystem& nav, engine::Vec3 from, engine::Vec3 to) {
  constexpr float kSway = 0.3f;
  std::vector<engine::Vec3> corners, out;
  if (!nav.CalculatePath(from, to, corners) || corners.empty()) return out;
  engine::Vec3 last = from;
  for (const engine::Vec3& c : corners) {
    const float length = engine::Distance(last, c);
    const engine::Vec3 side = length > 1e-3f ? engine::Vec3{-(c.z - last.z), 0, c.x - last.x} / length : engine::Vec3{};
    for (float s = 0; s < length; s += kSampleStep) {
      const engine::Vec3 at = last + (c - last) * (s / length);
      for (float k : {-kSway, 0.0f, kSway}) out.push_back(at + side * k);
    }
    last = c;
  }
  out.push_back(last);
  return out;
}

// Places in the spawn bedroom a player can stand on (on the mesh), away from
// the doorway itself: one standing in the doorway is in the corridor's view.
std::vector<engine::Vec3> SpawnRoomPlaces(const engine::NavigationSystem& nav) {
  std::vector<engine::Vec3> out;
  for (float lx = 0.3f; lx < 4.2f; lx += 0.3f)
    for (float lz = 0.3f; lz < 3.5f; lz += 0.3f) {
      engine::Vec3 at;
      const engine::Vec3 want{kOx + lx, 0.0f, kOz + lz};
      if (!nav.SamplePosition(want, 0.1f, at)) continue;
      if (std::abs(at.x - want.x) > 0.05f || std::abs(at.z - want.z) > 0.05f || at.y > 0.5f) continue;
      out.push_back(at);
    }
  return out;
}

std::vector<Sight> SightsIntoTheSpawnRoom(harness::Harness& h) {
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();
  std::vector<engine::Vec3> stops;
  stops.push_back(h.Find("GrandMA")->transform().position());
  for (const char* name : {"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge", "sideTable_4"}) {
    engine::GameObject* o = h.Find(name);
    EXPECT_NE(o, nullptr) << name;
    if (o) stops.push_back(o->transform().position());
  }
  const std::vector<engine::Vec3> room = SpawnRoomPlaces(nav);
  EXPECT_GT(room.size(), 20u) << "the spawn bedroom has hardly any floor";
  std::vector<Sight> seen;
  for (size_t a = 0; a < stops.size(); ++a)
    for (size_t b = 0; b < stops.size(); ++b) {
      if (a == b) continue;
      for (const engine::Vec3& her : Walk(nav, stops[a], stops[b])) {
        const engine::Vec3 eye = her + engine::Vec3{0, game::Opponent::kEyeHeight, 0};
        for (const engine::Vec3& floor : room) {
          const engine::Vec3 chest = floor + engine::Vec3{0, kPlayerHeight + game::Opponent::kChestHeight, 0};
          if (engine::Distance(her, chest) > game::Opponent::kSightRange) continue;
          if (ClearLine(h.world(), eye, chest)) seen.push_back({her, floor});
        }
      }
    }
  return seen;
}

std::string Listed(const std::vector<Sight>& seen) {
  std::ostringstream out;
  for (size_t i = 0; i < seen.size() && i < 12; ++i)
    out << "  from (" << seen[i].from.x - kOx << ", " << seen[i].from.z - kOz << ") into (" << seen[i].to.x - kOx
        << ", " << seen[i].to.z - kOz << ")\n";
  return out.str();
}

class SpawnRoom : public ::testing::TestWithParam<bool> {};

TEST_P(SpawnRoom, HerRoundsHaveNoLineOfSightIntoItWithItsDoorOpen) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  ASSERT_NE(h.Find("GrandMA"), nullptr);
  engine::GameObject* door = h.Find("DoorBedroom");
  ASSERT_NE(door, nullptr);
  door->GetComponent<game::Door>()->OpenClose();
  h.Step();
  ASSERT_TRUE(door->GetComponent<game::Door>()->Open);
  // the player out of the way of every line looked at
  engine::GameObject* player = h.Find("FPSController");
  ASSERT_NE(player, nullptr);
  player->SetActive(false);
  if (GetParam()) {
    house::SmashStairHallBarrels(h);
  }
  const std::vector<Sight> seen = SightsIntoTheSpawnRoom(h);
  EXPECT_TRUE(seen.empty()) << seen.size() << " lines (house coordinates, metres), such as\n" << Listed(seen);
}

INSTANTIATE_TEST_SUITE_P(StairHall, SpawnRoom, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "barrelsSmashed" : "barrelsStanding");
                         });

}  // namespace
