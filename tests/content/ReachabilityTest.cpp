// The player's own controller walks the whole level: from "SpawnPoint" to
// within reach of every item, tappable object and wardrobe, and back again.
// A place the capsule can get into but not out of (a stair it climbs but
// cannot come down) fails it. Each chapter scene runs it.
#include <gtest/gtest.h>

#include <string>

#include "tests/content/ControllerReach.h"
#include "tests/harness/Harness.h"

namespace {

std::string Lines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += "\n  " + s;
  return out;
}

class Reachability : public ::testing::TestWithParam<const char*> {};

TEST_P(Reachability, EveryTargetIsWithinReachAndTheWayBackIsOpen) {
  harness::Harness h;
  ASSERT_TRUE(h.LoadScene(GetParam()));
  h.Step(2);
  reach::SolveLevel(h.world());
  const std::vector<reach::Target> targets = reach::Targets(h.world());
  ASSERT_FALSE(targets.empty());
  const reach::Report r = reach::Walk(h.world(), targets);
  EXPECT_TRUE(r.unreached.empty()) << r.unreached.size() << " of " << targets.size()
                                   << " targets out of the player's reach:" << Lines(r.unreached);
  EXPECT_TRUE(r.trapped.empty()) << r.trapped.size()
                                 << " targets reached only where there is no way back:" << Lines(r.trapped);
  EXPECT_EQ(r.trappedPlaces, 0) << r.trappedPlaces << " of " << r.places
                                << " places have no way back to \"SpawnPoint\", e.g. " << r.trapExample;
}

INSTANTIATE_TEST_SUITE_P(Chapters, Reachability, ::testing::Values("game"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
