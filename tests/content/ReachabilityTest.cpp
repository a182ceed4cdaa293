// The player's own controller walks the whole level: from "SpawnPoint" to
// within reach of every item, tappable object and wardrobe, and back again.
// A place the capsule can get into but not out of (a stair it climbs but
// cannot come down) fails it. Each chapter scene runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// Both chapters with a level in every run; RIDORA_REACH_SCENES names others
// (comma-separated) instead.
std::vector<const char*> Scenes() {
  static std::vector<std::string> names;
  names.clear();
  const char* listed = std::getenv("RIDORA_REACH_SCENES");
  std::string rest = listed && *listed ? listed : "game,game2";
  for (size_t comma; !rest.empty(); rest = comma == std::string::npos ? "" : rest.substr(comma + 1)) {
    comma = rest.find(',');
    if (std::string name = rest.substr(0, comma); !name.empty()) names.push_back(name);
  }
  std::vector<const char*> out;
  for (const std::string& n : names) out.push_back(n.c_str());
  return out;
}

INSTANTIATE_TEST_SUITE_P(Chapters, Reachability, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
