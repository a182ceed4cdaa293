// Agents walking the navigation mesh: around walls, stopping, warping, speed,
// facing, off-mesh destinations and two agents passing each other.
#include <string>
#include <cmath>
#include <vector>

#include "NavTestWorld.h"
#include "engine/core/Log.h"

namespace navtest {
namespace {

using engine::Distance;

class NavMeshAgentTest : public NavWorld {};

// Checks the whole walk frame by frame, since an agent that cut through the wall would still
// arrive at the target.
TEST_F(NavMeshAgentTest, WalksAroundAWallAndNeverThroughIt) {
  Floor();
  // The wall spans x from -6 to 6 and stands right across the straight line from start to target.
  const Vec3 wallCenter{0, 1, 0}, wallSize{12, 2, 0.4f};
  Box("Wall", wallCenter, wallSize);
  auto* agent = Agent("Walker", {0, 0, -5});
  Bake();
  const Vec3 target{0, 0, 5};
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  // Passing the wall's end at x = 6 takes at least 2 * sqrt(36 + 25), about 15.6 m, so more than
  // 12 m shows that the path goes round.
  EXPECT_GT(agent->remainingDistance(), 12.0f);  // the way round is longer than the straight 10 m

  // The walk is checked as segments from one frame's position to the next, so a step that jumped
  // over the 0.4 m thick wall would be noticed too.
  Vec3 prev = agent->transform().position();
  bool crossed = false;
  const bool arrived = RunUntil(20.0f, [&] {
    Vec3 p = agent->transform().position();
    // The body (radius 0.35) stays clear of the wall: its centre keeps 0.3 m away.
    crossed = crossed || SegmentTouchesBox(prev, p, wallCenter, wallSize, 0.3f);
    prev = p;
    // Arrival means near the target and at rest, so an agent that merely passes through does not
    // end the run.
    return FlatDistance(p, target) < 0.1f && agent->velocity().Length() < 0.01f;
  });
  EXPECT_TRUE(arrived) << "stopped at " << prev.x << ", " << prev.z;
  EXPECT_FALSE(crossed);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);
}

// "2_5" for 2.5: a test name part with one decimal.
std::string TenthsName(float value) {
  // Adding 0.5 rounds to the nearest tenth, so a float just below 1.8 still gives "1_8". This
  // holds for values of zero or more.
  int tenths = static_cast<int>(value * 10.0f + 0.5f);
  return std::to_string(tenths / 10) + "_" + std::to_string(tenths % 10);
}

struct StopCase {
  float stoppingDistance;
};
// Each case runs as a test of its own, in a new world.
class StoppingDistanceTest : public NavWorld, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingDistanceTest, StopsWithinItsStoppingDistance) {
  Floor();
  auto* agent = Agent("Walker", {-8, 0, 0});
  agent->stoppingDistance = GetParam().stoppingDistance;
  Bake();
  const Vec3 target{6, 0, 0};
  ASSERT_TRUE(agent->SetDestination(target));
  Run(8.0f);
  const float d = FlatDistance(agent->transform().position(), target);
  const float sd = GetParam().stoppingDistance;
  // Even a stopping distance of 0 allows 5 cm, as the agent need not hit the target exactly.
  EXPECT_LE(d, std::max(sd, 0.05f) + 1e-3f);
  // Movement goes in whole frames, so the agent may pass the edge of the zone by one frame's
  // travel, speed * kDt. With a distance of 0 this limit is negative and holds by itself.
  EXPECT_GE(d, sd - agent->speed * kDt - 1e-3f);  // it did not walk on into the stopping zone
  EXPECT_LT(agent->velocity().Length(), 1e-4f);
  EXPECT_LE(agent->remainingDistance(), std::max(sd, 0.05f) + 1e-3f);
  // Arriving does not clear the path; only the motion ends.
  EXPECT_TRUE(agent->hasPath());
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistanceTest,
                         ::testing::Values(StopCase{0.0f}, StopCase{1.0f}, StopCase{2.5f}),
                         [](const ::testing::TestParamInfo<StopCase>& p) {
                           return "Metres" + TenthsName(p.param.stoppingDistance);
                         });

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndTheAgentStandsUntilANewDestination) {
  Floor();
  auto* agent = Agent("Walker", {-5, 0, -5});
  Bake();
  ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
  Run(0.5f);
  // The agent must really be walking here, or standing still after the warp would prove nothing.
  ASSERT_GT(agent->velocity().Length(), 0.5f);

  ASSERT_TRUE(agent->Warp({3, 0, -4}));
  EXPECT_LT(FlatDistance(agent->transform().position(), {3, 0, -4}), 1e-3f);
  // The warp drops the old path; if it were kept, the agent would set off again from its new
  // place.
  EXPECT_FALSE(agent->hasPath());
  const Vec3 at = agent->transform().position();
  Run(2.0f);
  EXPECT_LT(Distance(agent->transform().position(), at), 1e-4f);

  ASSERT_TRUE(agent->SetDestination({3, 0, 4}));
  Run(4.0f);
  EXPECT_LT(FlatDistance(agent->transform().position(), {3, 0, 4}), 0.1f);
}

// How an opponent holds itself in place: stop, clear the path, warp, aim at
// the same point and set the object's position there.
TEST_F(NavMeshAgentTest, HoldInPlaceSequenceStandsAndTheNextDestinationWalks) {
  Floor();
  auto* agent = Agent("Walker", {0, 0, 0});
  Bake();
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  Run(1.0f);
  // The sequence is repeated in each of 60 frames, as game code would do it, and none of the calls
  // may add drift.
  for (int frame = 0; frame < 60; ++frame) {
    // Read anew in each frame, so the check below limits the movement of a single frame.
    const Vec3 here = agent->transform().position();
    agent->Stop();
    agent->ResetPath();
    agent->Warp(here);
    agent->SetDestination(here);
    agent->transform().SetPosition(here);
    world.Step(kDt);
    EXPECT_LT(FlatDistance(agent->transform().position(), here), 1e-3f) << "frame " << frame;
  }
  const Vec3 held = agent->transform().position();
  ASSERT_TRUE(agent->SetDestination({-6, 0, 0}));
  // Nothing here calls SetStopped(false): the Stop calls in the loop must not outlast a new
  // destination.
  EXPECT_FALSE(agent->isStopped());
  Run(1.0f);
  EXPECT_GT(FlatDistance(agent->transform().position(), held), 1.5f);
}

TEST_F(NavMeshAgentTest, StopHaltsAndKeepsThePathUntilResumed) {
  Floor();
  auto* agent = Agent("Walker", {-8, 0, 0});
  Bake();
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  Run(1.0f);
  agent->Stop();
  EXPECT_TRUE(agent->isStopped());
  const Vec3 at = agent->transform().position();
  Run(1.0f);
  EXPECT_LT(Distance(agent->transform().position(), at), 1e-4f);
  // Unlike a warp, a stop keeps the path, so SetStopped(false) alone is enough to walk on.
  EXPECT_TRUE(agent->hasPath());
  agent->SetStopped(false);
  Run(6.0f);
  EXPECT_LT(FlatDistance(agent->transform().position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectMovesTheAgentWhichCarriesOn) {
  Floor();
  auto* agent = Agent("Walker", {-8, 0, -8});
  Bake();
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  Run(0.5f);
  // The position is changed on the transform, not through Warp. The agent has to notice this in
  // the next step and must not pull the object back.
  agent->transform().SetPosition({6, 0, -6});
  world.Step(kDt);
  // The 0.2 m leaves room for the walking done within that one step.
  EXPECT_LT(FlatDistance(agent->transform().position(), {6, 0, -6}), 0.2f);
  Run(8.0f);
  EXPECT_LT(FlatDistance(agent->transform().position(), {8, 0, 8}), 0.1f);
}

class SpeedTest : public NavWorld, public ::testing::WithParamInterface<float> {};

TEST_P(SpeedTest, MeasuredSpeedMatchesTheSetSpeed) {
  // The floor is 60 m long so that there is room for a steady stretch at the highest speed tested.
  Floor(60.0f, 10.0f);
  const float speed = GetParam();
  auto* agent = Agent("Walker", {-28, 0, 0}, speed);
  agent->acceleration = 20.0f;
  Bake();
  ASSERT_TRUE(agent->SetDestination({28, 0, 0}));
  // The first second is left out of the measurement because the agent is still speeding up.
  Run(1.0f);  // up to speed
  const Vec3 a = agent->transform().position();
  Run(4.0f);
  const Vec3 b = agent->transform().position();
  // At 9 m/s the agent covers at most 45 m in these 5 s, which takes it from x = -28 to x = 17 at
  // the furthest.
  ASSERT_LT(b.x, 26.0f) << "the measured stretch must end before the slow-down";
  EXPECT_NEAR(FlatDistance(a, b) / 4.0f, speed, speed * 0.1f);
  EXPECT_NEAR(agent->velocity().Length(), speed, speed * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest, ::testing::Values(1.8f, 3.5f, 9.0f),
                         [](const ::testing::TestParamInfo<float>& p) { return "MetresPerSecond" + TenthsName(p.param); });

TEST_F(NavMeshAgentTest, ForwardPointsAlongTheMotion) {
  Floor();
  auto* agent = Agent("Walker", {-8, 0, -8});
  agent->angularSpeed = 360.0f;
  Bake();
  // Start facing away from where it will walk.
  agent->transform().SetRotation(engine::Quat::Euler(0, 225, 0));
  // The way leads along a heading of 45 degrees and the agent faces 225, so it must make a half
  // turn, which takes 0.5 s at 360 degrees per second.
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  int checked = 0;
  Run(5.0f, [&] {
    const Vec3 v = agent->velocity();
    // Skips the first second, which covers that turn, and slow moments near arrival, when the
    // direction of the velocity says little.
    if (world.time().time < 1.0f || Vec3(v.x, 0, v.z).Length() < 1.0f) return;
    EXPECT_LT(engine::Angle(agent->transform().forward(), Vec3(v.x, 0, v.z)), 5.0f);
    ++checked;
  });
  // Guards against a run in which the callback returned early each time and nothing was compared.
  EXPECT_GT(checked, 60);
}

TEST_F(NavMeshAgentTest, TurnsNoFasterThanItsAngularSpeed) {
  Floor();
  auto* agent = Agent("Walker", {0, 0, 0});
  agent->angularSpeed = 90.0f;
  Bake();
  agent->transform().SetRotation(engine::Quat::Identity());  // facing +z
  ASSERT_TRUE(agent->SetDestination({0, 0, -8}));            // walk to -z: a half turn
  // One second at 90 degrees per second gives a quarter turn. The limits of 80 and 91 catch an
  // agent that turns too slowly as well as one that snaps round.
  Run(1.0f);
  const float turned = engine::Angle(agent->transform().forward(), Vec3::Forward());
  EXPECT_GT(turned, 80.0f);
  EXPECT_LT(turned, 91.0f);
}

struct OffMeshCase {
  const char* what;
  Vec3 target;
  Vec3 expected;  // nearest mesh point (edges and walls keep agents 0.4-0.6 m off)
};
class OffMeshTest : public NavWorld, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshTest, ADestinationOffTheMeshGoesToTheNearestPoint) {
  Floor();
  // The pillar covers x from 3 to 5 and z from -1 to 1, and its top is at y = 30.
  Box("Pillar", {4, 15, 0}, {2, 30, 2});  // too tall for its top to be a nearest surface
  auto* agent = Agent("Walker", {-4, 0, 0});
  Bake();
  ASSERT_TRUE(agent->SetDestination(GetParam().target)) << GetParam().what;
  // destination() returns the point on the mesh that was chosen, not the point that was asked for.
  EXPECT_LT(FlatDistance(agent->destination(), GetParam().expected), 0.3f) << GetParam().what;
  Run(10.0f);
  EXPECT_LT(FlatDistance(agent->transform().position(), agent->destination()), 0.1f) << GetParam().what;
}

// The target in the pillar, at z = 0.8, is closest to the face at z = 1; with 0.4 m of clearance
// that gives z = 1.4. The target at x = 30 comes back to 9.4, just inside the floor's edge, and
// the high one drops straight down.
INSTANTIATE_TEST_SUITE_P(Targets, OffMeshTest,
                         ::testing::Values(OffMeshCase{"beyond the floor", {30, 0, 3}, {9.4f, 0, 3}},
                                           OffMeshCase{"high above", {-2, 7, 2}, {-2, 0, 2}},
                                           OffMeshCase{"inside a pillar", {4, 1, 0.8f}, {4, 0, 1.4f}}),
                         [](const ::testing::TestParamInfo<OffMeshCase>& p) {
                           std::string name = p.param.what;
                           // Spaces are not allowed in GoogleTest names, and they are the only
                           // such characters in these cases.
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(NavMeshAgentTest, TwoAgentsCrossingNeverOverlap) {
  Floor();
  auto* a = Agent("A", {-6, 0, 0});
  // The 0.1 m offset in z keeps the two from meeting exactly head-on.
  auto* b = Agent("B", {6, 0, 0.1f});
  Bake();
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
  // Starts far above any real distance so that the first frame replaces it; afterwards it keeps
  // the smallest gap of the whole run.
  float closest = 1e9f;
  Run(10.0f, [&] {
    closest = std::min(closest, FlatDistance(a->transform().position(), b->transform().position()));
  });
  // Two circles on the ground overlap when their centres are closer than the sum of their radii.
  EXPECT_GE(closest, a->radius + b->radius);
  // Both must still arrive: keeping apart by stopping or turning back is not enough.
  EXPECT_LT(FlatDistance(a->transform().position(), {6, 0, 0}), 0.3f);
  EXPECT_LT(FlatDistance(b->transform().position(), {-6, 0, 0}), 0.3f);
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshStaysPutAndRefusesDestinations) {
  Floor();
  auto* agent = Agent("Lost", {0, 0, 50});
  // The capture must exist before Bake, since that is when the agent is tried against the mesh and
  // the message is logged.
  engine::LogCapture log;
  Bake();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log.Contains("not near the navigation mesh"));
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  Run(1.0f);
  EXPECT_LT(Distance(agent->transform().position(), {0, 0, 50}), 1e-4f);
  // A warp onto the mesh brings the agent back into use without another bake.
  EXPECT_TRUE(agent->Warp({1, 0, 1}));
  EXPECT_TRUE(agent->isOnNavMesh());
}

}  // namespace
}  // namespace navtest
