// What goes into the bake, what a scene can ask of it, and the debug view.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "NavTestWorld.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshIgnore.h"
#include "engine/nav/NavigationSettings.h"

namespace navtest {
namespace {

// Scenes built by a function, so a test goes through a real scene load.
class FunctionScenes : public engine::ResourceProvider {
 public:
  // The function runs on each BuildScene call, so whatever it captures must live as long as this
  // provider.
  explicit FunctionScenes(std::function<void(engine::World&)> build) : build_(std::move(build)) {}
  // Nothing is loaded ahead of time: only the name is passed on, and the objects are made in
  // BuildScene.
  std::shared_ptr<engine::PreparedScene> PrepareScene(std::string_view name, std::string&) override {
    auto s = std::make_shared<engine::PreparedScene>();
    s->name = std::string(name);
    return s;
  }
  std::vector<engine::GameObject*> BuildScene(engine::World& w, const engine::PreparedScene&) override {
    // Objects from before the build are not part of the scene. Remembering the count works as long
    // as build_ only appends to the world's list.
    const size_t before = w.objects().size();
    build_(w);
    // Only objects without a parent are returned; children are reached through their parents.
    std::vector<engine::GameObject*> roots;
    for (size_t i = before; i < w.objects().size(); ++i)
      if (!w.objects()[i]->transform().parent()) roots.push_back(w.objects()[i].get());
    return roots;
  }
  engine::GameObject* BuildResource(engine::World&, std::string_view) override { return nullptr; }
  bool HasResource(std::string_view) override { return false; }

 private:
  std::function<void(engine::World&)> build_;
};

// Takes a world as argument, for scene functions that run inside a load. The position is the
// centre of the box: the floor below, at y = -0.5 and 1 m high, has its top at y = 0.
engine::GameObject* MakeBox(engine::World& w, const char* name, Vec3 at, Vec3 size) {
  auto* o = w.CreateObject(name);
  o->transform().SetPosition(at);
  o->AddComponent<TestBox>()->size = size;
  return o;
}

class NavBakeTest : public NavWorld {};

// Lets info messages through while alive (bake reports are info).
struct InfoLogs {
  InfoLogs() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
  ~InfoLogs() {
    // The level goes back to what RIDORA_QUIET asks for, not to whatever was set before
    // construction.
    engine::Log::SetMinimumLevel(std::getenv("RIDORA_QUIET") ? engine::LogLevel::Warning : engine::LogLevel::Info);
  }
};

TEST_F(NavBakeTest, ASceneLoadBakesTheMeshLogsTheTimeAndPlacesItsAgents) {
  world.SetResources(std::make_shared<FunctionScenes>([](engine::World& w) {
    MakeBox(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* o = w.CreateObject("Walker");
    o->transform().SetPosition({2, 0.5f, 2});  // a little above the floor
    o->AddComponent<engine::NavMeshAgent>();
  }));
  // Needed before the load, because the bake report is an info message and could otherwise be
  // filtered out.
  InfoLogs infoLogs;
  engine::LogCapture log;
  // The test does not call Bake itself; loading the scene must do it.
  ASSERT_TRUE(world.LoadSceneNow("yard"));
  EXPECT_TRUE(nav().hasNavMesh());
  EXPECT_GT(nav().polygonCount(), 0);
  EXPECT_TRUE(log.Contains("Navigation: baked scene 'yard' in"));
  auto* agent = world.Find("Walker")->GetComponent<engine::NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  // The walker was created at y = 0.5, so a height within 0.15 of 0 shows that it was moved down.
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);  // put onto the mesh
  ASSERT_TRUE(agent->SetDestination({-5, 0, -5}));
  // From (2, 2) to (-5, -5) is about 9.9 m, so the agent must average nearly 2 m/s to arrive in
  // time.
  Run(5.0f);
  EXPECT_LT(FlatDistance(agent->transform().position(), {-5, 0, -5}), 0.1f);
}

// Where the opted-out or non-contributing box stands, the floor is open.
struct LeftOutCase {
  const char* what;
  // Changes the box before the bake, in the one way that this case tests.
  std::function<void(engine::GameObject& box)> mark;
};
class LeftOutTest : public NavWorld, public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(LeftOutTest, GeometryLeftOutOfTheBakeDoesNotBlock) {
  Floor();
  auto* block = Box("Block", {0, 1, 0}, {4, 2, 4});
  // The mark must be made before Bake, which is when the geometry is collected.
  GetParam().mark(*block);
  Bake();
  Vec3 hit;
  // The block covers x and z from -2 to 2 and its top is at y = 2, so a point within 0.3 m of the
  // origin can only be on the floor beneath it.
  EXPECT_TRUE(nav().SamplePosition({0, 0, 0}, 0.3f, hit)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Marks, LeftOutTest,
    ::testing::Values(
        LeftOutCase{"NavMeshIgnore", [](engine::GameObject& b) { b.AddComponent<engine::NavMeshIgnore>(); }},
        LeftOutCase{"NavMeshIgnore on a parent",
                    [](engine::GameObject& b) {
                      // The mark sits on the parent alone, so the box is left out only if the bake
                      // also looks at the objects above it.
                      auto* parent = b.world().Spawn("DoorFrame");
                      parent->AddComponent<engine::NavMeshIgnore>();
                      b.transform().SetParent(&parent->transform());
                    }},
        LeftOutCase{"not contributing", [](engine::GameObject& b) { b.GetComponent<TestBox>()->contributes = false; }},
        LeftOutCase{"switched off", [](engine::GameObject& b) { b.GetComponent<TestBox>()->SetEnabled(false); }},
        LeftOutCase{"inactive", [](engine::GameObject& b) { b.SetActive(false); }}),
    [](const ::testing::TestParamInfo<LeftOutCase>& p) {
      // GoogleTest allows only letters, digits and underscores in these names, so "switched off"
      // becomes "switched_off". The names must also stay distinct after the change.
      std::string n = p.param.what;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(NavBakeTest, ABlockThatIsBakedClosesTheFloorUnderIt) {
  // The counterpart to LeftOutTest: the same block without a mark must close the floor, otherwise
  // those cases would pass without proving anything.
  Floor();
  Box("Block", {0, 1, 0}, {4, 2, 4});
  Bake();
  Vec3 hit;
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 0.3f, hit));
  // The second point lies clear of the block, which shows that the mesh exists and only the
  // covered part is missing.
  EXPECT_TRUE(nav().SamplePosition({5, 0, 5}, 0.3f, hit));
}

// A slab thinner than the climb height is one solid already: it must not be
// filled up to whatever lies above it (a ceiling), which would close it.
TEST_F(NavBakeTest, AThinSlabUnderACeilingStaysWalkable) {
  Floor();
  Box("Slab", {0, 1.55f, 0}, {6, 0.1f, 6});     // 1.5..1.6 m
  Box("Ceiling", {0, 4.0f, 0}, {6, 0.2f, 6});   // 2.4 m clear above the slab
  Box("SlabB", {6, 1.55f, 0}, {6, 0.1f, 6});    // a second slab meeting the first
  Bake();
  Vec3 hit;
  EXPECT_TRUE(nav().SamplePosition({0, 1.6f, 0}, 0.2f, hit));
  EXPECT_NEAR(hit.y, 1.6f, 0.15f);
  // The first slab ends at x = 3 and the second begins there. Were the two treated as separate,
  // each edge would be cut back and no mesh would be found at this point.
  EXPECT_TRUE(nav().SamplePosition({3.0f, 1.6f, 0}, 0.2f, hit)) << "no seam where the slabs meet";
  EXPECT_TRUE(nav().SamplePosition({6, 1.6f, 0}, 0.2f, hit));
}

TEST_F(NavBakeTest, DisabledSettingsTurnNavigationOffAndAgentsStandStill) {
  Floor();
  auto* settings = world.Spawn("Navigation")->AddComponent<engine::NavigationSettings>();
  // It is the component that is switched off, not its object; the settings remain in the scene and
  // are what turns the bake off.
  settings->SetEnabled(false);
  auto* agent = Agent("Walker", {0, 0, 0});
  InfoLogs infoLogs;
  engine::LogCapture log;
  EXPECT_FALSE(nav().Bake());
  EXPECT_FALSE(nav().hasNavMesh());
  EXPECT_TRUE(log.Contains("off in scene"));
  // Without a mesh there is nothing to plan on, so the destination is refused and the agent must
  // not move.
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  Run(1.0f);
  EXPECT_LT(engine::Distance(agent->transform().position(), {0, 0, 0}), 1e-5f);
}

TEST_F(NavBakeTest, SettingsChangeTheBake) {
  Floor();
  // A gap of 1.2 m between two blocks: open for thin agents, closed for wide ones.
  Box("Left", {-3.1f, 1, 0}, {5, 2, 2});
  // The blocks reach x = -0.6 and x = 0.6. A radius of 0.2 on both sides leaves 0.8 m of the gap
  // open, while a radius of 0.8 would need 1.6 m.
  Box("Right", {3.1f, 1, 0}, {5, 2, 2});
  auto* settings = world.Spawn("Navigation")->AddComponent<engine::NavigationSettings>();
  settings->agentRadius = 0.2f;
  Bake();
  Vec3 hit;
  EXPECT_TRUE(nav().SamplePosition({0, 0, 0}, 0.3f, hit));
  // A changed setting takes effect with the next Bake, which replaces the earlier mesh.
  settings->agentRadius = 0.8f;
  Bake();
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 0.3f, hit));
}

TEST_F(NavBakeTest, BadSettingsAndEmptyScenesGiveNoMeshWithAReason) {
  InfoLogs infoLogs;
  engine::LogCapture log;
  EXPECT_FALSE(nav().Bake());
  EXPECT_TRUE(log.Contains("no static geometry"));
  // The floor removes the first reason for failure, so the second bake can fail only because of
  // the cell size.
  Floor();
  world.Spawn("Navigation")->AddComponent<engine::NavigationSettings>()->cellSize = 0.0f;
  EXPECT_FALSE(nav().Bake());
  EXPECT_TRUE(log.Contains("cellSize"));
}

TEST_F(NavBakeTest, TheDebugViewIsOffByDefaultAndListsTheMeshEdges) {
  Floor();
  Bake();
  EXPECT_FALSE(nav().debugView());
  // While the view is off the list is empty, even though a mesh exists.
  EXPECT_TRUE(nav().DebugLines().empty());
  nav().SetDebugView(true);
  const auto& lines = nav().DebugLines();
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) {
    EXPECT_LE(std::fabs(l.from.x), 10.0f);
    EXPECT_LE(std::fabs(l.to.z), 10.0f);
    // Lines may lie between 0.05 m below and 0.25 m above the floor's top at y = 0.
    EXPECT_NEAR(l.from.y, 0.1f, 0.15f);
  }
}

}  // namespace
}  // namespace navtest
