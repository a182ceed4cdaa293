// One waiting in the loft by the ladder's end is out of sight of the
// first-floor corridor below the hatch. She cannot climb to the loft, so a
// player she sees up there becomes a place she walks to and never reaches:
// she stood under the hatch for as long as he waited above it. Checked from
// every place on her mesh in the corridor and the rooms beside it, at her eye
// height, to a player's chest anywhere in the loft west of the board screen
// and north of its open end (the way round it, by the knee wall, is in view).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "game/opponents/Opponent.h"
#include "tests/content/HouseSupport.h"
#include "tests/harness/Harness.h"

namespace {

using house::ClearLine;
using house::kOx;
using house::kOz;
constexpr float kFirstFloor = 3.0f, kLoftFloor = 6.0f;
constexpr float kPlayerHeight = 0.98f;  // the controller's centre over the floor

TEST(LoftSight, TheLadderEndIsHiddenFromTheCorridorBelowTheHatch) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene("game"));
  engine::GameObject* player = h.Find("FPSController");
  ASSERT_NE(player, nullptr);
  player->SetActive(false);  // out of the way of every line looked at
  engine::GameObject* ladderEnd = h.Find("tp_ladder");
  ASSERT_NE(ladderEnd, nullptr) << "the ladder's end is not in the loft";
  // the places looked at below are round it: a ladder moved elsewhere needs them moved too
  const engine::Vec3 end = ladderEnd->transform().position();
  ASSERT_TRUE(end.x - kOx >= 0.4f && end.x - kOx <= 2.4f && end.z - kOz >= 4.4f && end.z - kOz <= 6.9f)
      << "the ladder's end is at (" << end.x - kOx << ", " << end.z - kOz << "), outside the places looked at";
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();

  std::vector<engine::Vec3> eyes;  // her eyes wherever she stands within 7 m of the hatch
  for (float lx = 0.3f; lx <= 10.5f; lx += 0.25f)
    for (float lz = 3.0f; lz <= 7.0f; lz += 0.25f) {
      engine::Vec3 at;
      if (!nav.SamplePosition({kOx + lx, kFirstFloor, kOz + lz}, 0.2f, at) || std::abs(at.y - kFirstFloor) > 0.4f)
        continue;
      eyes.push_back(at + engine::Vec3{0, game::Opponent::kEyeHeight, 0});
    }
  ASSERT_GT(eyes.size(), 100u) << "hardly any first floor round the hatch";

  int lines = 0, looked = 0;
  std::ostringstream seen;
  for (float lx = 0.4f; lx <= 2.4f; lx += 0.2f)  // west of the screen, north of its open end
    for (float lz = 4.4f; lz <= 6.9f; lz += 0.2f) {
      const engine::Vec3 chest{kOx + lx, kLoftFloor + kPlayerHeight + game::Opponent::kChestHeight, kOz + lz};
      for (const engine::Vec3& eye : eyes) {
        ++looked;
        if (!ClearLine(h.world(), eye, chest)) continue;
        if (++lines <= 8)
          seen << "  from (" << eye.x - kOx << ", " << eye.z - kOz << ") to (" << lx << ", " << lz << ")\n";
      }
    }
  EXPECT_GT(looked, 10000);
  EXPECT_EQ(lines, 0) << "lines of sight from below (house coordinates, metres), such as\n" << seen.str();
}

}  // namespace
