// Obstacles close the mesh under their box while present and open it again
// when they go; agents stop in front of a closed way and pass once it opens.
#include <functional>
#include <string>

#include "NavTestWorld.h"

namespace navtest {
namespace {

// Two rooms, z < 0 and z > 0, joined by a 2 m door in the wall at z = 0.
class DoorWorld : public NavWorld {
 protected:
  void SetUp() override {
    Floor();
    Box("WallWest", {-5.5f, 1.25f, 0}, {9, 2.5f, 0.3f});
    Box("WallEast", {5.5f, 1.25f, 0}, {9, 2.5f, 0.3f});
  }
  engine::NavMeshObstacle* Door() { return Obstacle("Door", {0, 1, 0}, {2, 2, 0.2f}); }
};

struct OpenCase {
  const char* how;
  std::function<void(engine::World&, engine::NavMeshObstacle&)> open;
};
class ObstacleOpensTest : public DoorWorld, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ObstacleOpensTest, BlocksAndOnceRemovedTheAgentPasses) {
  auto* door = Door();
  auto* agent = Agent("Walker", {0, 0, -6});
  Bake();
  Run(kDt);  // the obstacle closes the door at the first update
  ASSERT_TRUE(door->isCarving());
  const Vec3 target{0, 0, 6};
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_TRUE(agent->pathPartial());
  Run(6.0f);
  const Vec3 waiting = agent->transform().position();
  EXPECT_LT(waiting.z, -0.4f) << "it stops in front of the closed door";
  EXPECT_GT(waiting.z, -1.5f);
  EXPECT_LT(std::fabs(waiting.x), 0.6f);
  EXPECT_LT(agent->velocity().Length(), 0.01f);

  GetParam().open(world, *door);
  bool wentThrough = RunUntil(8.0f, [&] { return FlatDistance(agent->transform().position(), target) < 0.1f; });
  EXPECT_TRUE(wentThrough) << GetParam().how;
  EXPECT_FALSE(agent->pathPartial());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ObstacleOpensTest,
    ::testing::Values(OpenCase{"disabled", [](engine::World&, engine::NavMeshObstacle& o) { o.SetEnabled(false); }},
                      OpenCase{"deactivated",
                               [](engine::World&, engine::NavMeshObstacle& o) { o.gameObject().SetActive(false); }},
                      OpenCase{"destroyed",
                               [](engine::World& w, engine::NavMeshObstacle& o) { w.DestroyImmediate(&o.gameObject()); }}),
    [](const ::testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.how); });

TEST_F(DoorWorld, ClosingTheWayMidWalkStopsTheAgentInFrontOfIt) {
  auto* agent = Agent("Walker", {0, 0, -8});
  Bake();
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  EXPECT_FALSE(agent->pathPartial());
  Run(0.5f);
  Door();
  Run(6.0f);
  EXPECT_LT(agent->transform().position().z, -0.4f);
  EXPECT_TRUE(agent->pathPartial());
}

TEST_F(DoorWorld, AnAgentBehindAClosedDoorCannotBeReachedAndPathsSaySo) {
  Door();
  Bake();  // obstacles present at the bake are in the mesh at once
  std::vector<Vec3> corners;
  bool partial = false;
  ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, corners, &partial));
  EXPECT_TRUE(partial);
  EXPECT_LT(corners.back().z, -0.4f);
}

TEST_F(NavWorld, ATurnedObstacleClosesItsTurnedBox) {
  Floor();
  // A long thin box turned 30 degrees about the vertical axis.
  Obstacle("Barrier", {0, 1, 0}, {0.2f, 2, 8}, 30.0f);
  Bake();
  // Along the turned box's length (local +z is world (sin 30, 0, cos 30)).
  const Vec3 along{std::sin(30 * engine::kDeg2Rad) * 3, 0, std::cos(30 * engine::kDeg2Rad) * 3};
  const Vec3 mirrored{-along.x, 0, along.z};
  Vec3 hit;
  EXPECT_FALSE(nav().SamplePosition(along, 0.3f, hit)) << "inside the box: closed";
  EXPECT_TRUE(nav().SamplePosition(mirrored, 0.3f, hit)) << "the mirrored turn is open";
}

TEST_F(NavWorld, MovingAnObstacleMovesTheClosedArea) {
  Floor();
  auto* ob = Obstacle("Crate", {-4, 1, 0}, {2, 2, 2});
  Bake();
  Vec3 hit;
  EXPECT_FALSE(nav().SamplePosition({-4, 0, 0}, 0.3f, hit));
  ob->transform().SetPosition({4, 1, 0});
  Run(kDt);
  EXPECT_TRUE(nav().SamplePosition({-4, 0, 0}, 0.3f, hit));
  EXPECT_FALSE(nav().SamplePosition({4, 0, 0}, 0.3f, hit));
}

TEST_F(NavWorld, TheSameDestinationAskedForAgainFollowsTheMeshAsItChanges) {
  Floor();
  auto* crate = Obstacle("Crate", {-4, 1, 0}, {2, 2, 2});
  Bake();
  const Vec3 from{-6, 0, 4}, target{4, 0, 0};
  auto pathEnd = [&] {
    std::vector<Vec3> corners;
    EXPECT_TRUE(nav().CalculatePath(from, target, corners));
    return corners.empty() ? Vec3{} : corners.back();
  };
  EXPECT_LT(FlatDistance(pathEnd(), target), 0.05f) << "open ground: the end is the target";
  crate->transform().SetPosition({4, 1, 0});  // now over the target
  Run(kDt);
  EXPECT_GT(FlatDistance(pathEnd(), target), 0.9f) << "the end is at the crate's edge";
  crate->transform().SetPosition({-4, 1, 0});
  Run(kDt);
  EXPECT_LT(FlatDistance(pathEnd(), target), 0.05f) << "open again";
}

}  // namespace
}  // namespace navtest
