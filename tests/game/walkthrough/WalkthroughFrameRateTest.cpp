// The walkthrough bot at the frame rates a slow machine gives: long frames,
// each holding several physics steps, and uneven ones. A frame's walk is then
// longer than a "square up" goal is wide, and two frames can outlast a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/Session.h"
#include "game/walkthrough/Walkthrough.h"
#include "game/walkthrough/WalkthroughRoute.h"
#include "game/walkthrough/WalkthroughRun.h"
#include "tests/harness/Harness.h"

namespace {

using game::Walkthrough;
using engine::Vec3;

// A floor (tilted by `tilt` degrees about z: the walk climbs or goes down it
// along x), the player, and a key lying 1.5 m ahead of the player.
std::string Floor(float tilt) {
  return R"({"objects": [
  {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
  {"prefab": "UI/HUD", "name": "Canvas"},
  {"name": "Floor", "position": [0, -0.05, 0], "rotation": [0, 0, )" +
         std::to_string(tilt) + R"(], "scale": [30, 0.1, 30], "components": [{"type": "BoxCollider"}]},
  {"name": "gm_KeyGreen", "position": [0, 0.5, -0.5], "components": [
    {"type": "BoxCollider", "size": [0.3, 0.1, 0.3]}, {"type": "KeyGreen"}]},
  {"prefab": "Player/FPSController", "name": "FPSController", "position": [0, 1.2, -2]}
]})";
}

game::WalkthroughRoute Route(const std::string& json) {
  engine::JsonValue value;
  std::string error;
  game::WalkthroughRoute route;
  EXPECT_TRUE(engine::ParseJson(json, "route", value, error)) << error;
  EXPECT_TRUE(game::ParseWalkthroughRoute(value, "route", route, error)) << error;
  return route;
}

// Frames of `frameTime` seconds, each up to `jitter` of it longer or shorter.
struct Frames {
  const char* name;
  float frameTime;
  float jitter;
  float tilt = 0.0f;
};

// Plays `json` on the fixture at those frames until the route ends (or a minute has passed).
Walkthrough& Play(harness::Harness& h, const Frames& f, const std::string& json) {
  auto& bot = h.world().GetSystem<Walkthrough>();
  bot.Begin(Route(json), false);
  engine::Random uneven(7);
  const float end = h.world().time().time + 60.0f;
  while (bot.status() == Walkthrough::Status::Running && h.world().time().time < end)
    h.world().Step(f.frameTime * (1.0f + uneven.Range(-f.jitter, f.jitter)));
  return bot;
}

void PrintTo(const Frames& f, std::ostream* os) { *os << f.name; }

float FlatDistance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0.0f, a.z - b.z}.Length(); }

class SquaringUp : public ::testing::TestWithParam<Frames> {};

// A short straight walk to a point 5 cm wide: every frame walks 40 cm (16-64
// cm on uneven frames, less across the slope), so walking straight at it steps
// over it for ever.
TEST_P(SquaringUp, EndsWithinTheGoalsWidth) {
  harness::Harness h{1};
  ASSERT_TRUE(h.LoadJson(Floor(GetParam().tilt)));
  auto& bot = Play(h, GetParam(), R"([
    {"go": [0.2, 0, -1.2], "within": 0.3, "straight": true},
    {"go": [0.35, 0, -1.05], "within": 0.05, "straight": true},
    {"go": [0.2, 0, -1.15], "within": 0.05, "straight": true}
  ])");
  ASSERT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_LE(FlatDistance(h.Find("FPSController")->transform().position(), Vec3{0.2f, 0, -1.15f}), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(LongFrames, SquaringUp,
                         ::testing::Values(Frames{"TenASecond", 0.1f, 0.0f}, Frames{"TenASecondUneven", 0.1f, 0.6f},
                                           Frames{"TenASecondOnASlope", 0.1f, 0.0f, 14.0f}),
                         [](const ::testing::TestParamInfo<Frames>& p) { return std::string(p.param.name); });

// Starting side on to the goal, the body turns by up to 50 degrees a frame as
// it sets off: the walk keeps to the straight line all the same (the stick is
// pushed for the facing the body has once the frame's turn is made).
TEST(TurningAtLongFrames, AStraightWalkKeepsToItsLine) {
  harness::Harness h{1};
  ASSERT_TRUE(h.LoadJson(Floor(0.0f)));
  engine::GameObject* player = h.Find("FPSController");
  auto& bot = h.world().GetSystem<Walkthrough>();
  bot.Begin(Route(R"([{"wait": 0.5}, {"go": [-3, 0, -2], "within": 0.3, "straight": true}])"), false);
  float widest = 0;
  for (int i = 0; i < 200 && bot.status() == Walkthrough::Status::Running; ++i) {
    h.world().Step(0.15f);
    widest = std::max(widest, std::fabs(player->transform().position().z + 2.0f));
  }
  ASSERT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
  EXPECT_LT(widest, 0.1f) << "metres off the line at most";
}

class TappingAtLongFrames : public ::testing::TestWithParam<Frames> {};

// Two frames of 0.16 s outlast the 0.3 s a tap may take, and one of 0.35 s does.
TEST_P(TappingAtLongFrames, PicksTheKeyUpAtTheFirstTry) {
  harness::Harness h{1};
  ASSERT_TRUE(h.LoadJson(Floor(0.0f)));
  auto& bot = Play(h, GetParam(), R"([{"tap": "gm_KeyGreen", "until": {"SelectObject": "KeyGreen"}, "tries": 1}])");
  EXPECT_EQ(bot.status(), Walkthrough::Status::Completed) << bot.Describe();
}

INSTANTIATE_TEST_SUITE_P(LongFrames, TappingAtLongFrames,
                         ::testing::Values(Frames{"SixASecond", 0.16f, 0.0f}, Frames{"ThreeASecond", 0.35f, 0.0f},
                                           Frames{"TenASecondUneven", 0.1f, 0.6f}),
                         [](const ::testing::TestParamInfo<Frames>& p) { return std::string(p.param.name); });

// A frame's fixed steps are known ahead, as the frame loop will count them.
TEST(FixedStepsAhead, MatchesTheStepsTheFramesRun) {
  struct Counter : engine::Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  for (float frame : {1.0f / 60, 0.05f, 0.066f, 0.1f, 0.5f}) {
    engine::World world;
    engine::GameObject* o = world.CreateObject("c");
    auto* c = o->AddComponent<Counter>();
    world.Register(o);
    for (int i = 0; i < 40; ++i) {
      const int next = world.FixedStepsAhead(frame), afterNext = world.FixedStepsAhead(frame, 2);
      const int before = c->fixed;
      world.Step(frame);
      EXPECT_EQ(c->fixed - before, next) << "frames of " << frame << " s, frame " << i;
      EXPECT_EQ(world.FixedStepsAhead(frame), afterNext) << "frames of " << frame << " s, frame " << i;
    }
  }
}

// ridora-sim's uneven frames: each within the jitter of the frame time, not
// all alike, and the same again for the same seed.
std::vector<float> HeadlessFrameTimes(const std::string& seed) {
  struct Recorder : engine::Behaviour {
    std::vector<float>* times = nullptr;
    void Update() override { times->push_back(time().unscaledDeltaTime); }
  };
  std::vector<std::string> args{"ridora-sim",   "--scene", "playground", "--frames", "40", "--frame-time",
                                "0.05", "--frame-time-jitter", "0.5", "--seed", seed};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  engine::AppOptions options;
  std::string error;
  game::Session session;
  EXPECT_TRUE(session.ParseLaunch(static_cast<int>(argv.size()), argv.data(), true, options, error)) << error;
  engine::Application app(options);
  session.Attach(app);
  EXPECT_TRUE(app.Start());
  std::vector<float> times;
  engine::GameObject* o = app.world().CreateObject("recorder");
  o->AddComponent<Recorder>()->times = &times;
  app.world().Register(o);
  app.RunHeadless();
  return times;
}

TEST(FrameTimeJitter, VariesTheFramesWithinItAndRepeatsForASeed) {
  const std::vector<float> times = HeadlessFrameTimes("4");
  ASSERT_GE(times.size(), 30u);
  float lo = 1, hi = 0;
  for (float t : times) {
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  EXPECT_GE(lo, 0.025f - 1e-6f);
  EXPECT_LE(hi, 0.075f + 1e-6f);
  EXPECT_GT(hi - lo, 0.02f) << "uneven frames";
  EXPECT_EQ(HeadlessFrameTimes("4"), times) << "the same seed plays the same frames";
  EXPECT_NE(HeadlessFrameTimes("5"), times);
}

// The car route played headless at long and uneven frames (ten a second,
// fifteen a second give or take 60 %, and seven a second, as a loaded machine
// gives), as a slow machine's window plays it.
struct SlowRun {
  const char* name;
  int seed;
  const char* frameTime;
  const char* jitter;
};

class GameCarAtLowFrameRates : public ::testing::TestWithParam<SlowRun> {};

TEST_P(GameCarAtLowFrameRates, EndsInTheFinalScene) {
  const SlowRun run = GetParam();
  const std::string route = std::string(RIDORA_SOURCE_CONTENT_DIR) + "/walkthroughs/game-car.json";
  const std::filesystem::path data =
      std::filesystem::path(::testing::TempDir()) / ("ridora-walkthrough-slow-" + std::string(run.name));
  std::filesystem::remove_all(data);
  game::WalkthroughRunResult r = game::RunHeadless(
      {"--scene", "game", "--mode", "ghost", "--seed", std::to_string(run.seed), "--walkthrough", route,
       "--frame-time", run.frameTime, "--frame-time-jitter", run.jitter, "--data-dir", data.string()});
  std::filesystem::remove_all(data);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.walkthrough, "completed");
  EXPECT_EQ(r.scene, "final");
  EXPECT_EQ(r.achievement1, 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, GameCarAtLowFrameRates,
                         ::testing::Values(SlowRun{"TenASecondSeed1", 1, "0.1", "0"},
                                           SlowRun{"FifteenASecondUnevenSeed2", 2, "0.066", "0.6"},
                                           SlowRun{"SevenASecondSeed3", 3, "0.15", "0"}),
                         [](const ::testing::TestParamInfo<SlowRun>& p) { return std::string(p.param.name); });

}  // namespace
