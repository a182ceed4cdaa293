/*
 * Writes small scenes and resources into a scratch folder, loads them through ContentLoader and
 * World, and checks what arrives in the live objects. The component Probe carries one field of
 * each kind under test, so the JSON texts, its registration and the expected values have to stay
 * in step. Good content is followed into the world, faulty content into the error text. The scene
 * change tests rely on World::Step to carry out a request made earlier. Resource paths are checked
 * as plain strings, without a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Probe : Behaviour {
  // The start value is not zero on purpose of the check on object A: with 0 here, a kept
  // initialiser could not be told from a field that the loader had cleared.
  int count = 3;
  float speed = 1.5f;
  std::string label = "start";
  Vec3 offset{};
  Color tint{};
  Ref<GameObject> target;
  std::vector<int> steps;
  struct Entry {
    std::string key;
    float weight = 0;
    // A nested struct lists its keys in a static Reflect, which lets a JSON array of objects be
    // read into a vector of it.
    static void Reflect(Fields<Entry>& f) {
      f.Add("key", &Entry::key);
      f.Add("weight", &Entry::weight);
    }
  };
  std::vector<Entry> entries;
  std::vector<Ref<GameObject>> points;
};

// The strings are the keys a scene may use for this component. A key that is not added here is
// refused, which the "sped" case below depends on.
ENGINE_REGISTER_COMPONENT(Probe, [](Fields<Probe>& f) {
  f.Add("count", &Probe::count);
  f.Add("speed", &Probe::speed);
  f.Add("label", &Probe::label);
  f.Add("offset", &Probe::offset);
  f.Add("tint", &Probe::tint);
  f.Add("target", &Probe::target);
  f.Add("steps", &Probe::steps);
  f.Add("entries", &Probe::entries);
  f.Add("points", &Probe::points);
});

// A scratch content folder with scenes and resources written by the test.
struct ContentFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The process id together with the test name keeps tests that run at the same time in separate
    // processes from deleting each other's files.
    dir = fs::temp_directory_path() / ("ridora-content-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a run that died before TearDown may have left files here; stale
    // scenes would otherwise be found by the loader.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources/Props");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // loader opens it. The parent folder must exist already, since ofstream does not create one.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(dir / rel) << text;
  }
  // Prepares the scene without a World and returns the error text, or an empty string if the scene
  // was accepted. A faulty scene that slips through therefore fails the caller's search for its
  // fragment.
  std::string PrepareError(const std::string& sceneJson) {
    Write("scenes/s.json", sceneJson);
    ContentLoader loader(dir.string());
    std::string error;
    auto p = loader.PrepareScene("s", error);
    return p ? "" : error;
  }
};

TEST_F(ContentFixture, FieldsReferencesPrefabsAndOverridesLoad) {
  Write("resources/Props/Lamp.json", R"({"object": {"name": "Lamp", "components": [{"type": "Probe", "count": 7}],
      "children": [{"name": "Bulb", "position": [0, 1, 0], "components": [{"type": "Probe", "label": "bulb"}]}]}})");
  // A names B before B appears in the array, and also lists itself in "points", so names can be
  // resolved only once the objects of the scene are known.
  Write("scenes/s.json", R"({"objects": [
      {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Player", "layer": "Ignore Raycast",
       "components": [{"type": "Probe", "speed": 4, "label": "hello", "offset": [1, 2, 3], "tint": "#ff000080",
                       "target": "B", "steps": [1, 2, 3], "entries": [{"key": "k", "weight": 0.5}], "points": ["B", "A"]}]},
      {"name": "B", "active": false},
      {"prefab": "Props/Lamp", "name": "Lamp2", "position": [5, 0, 0], "components": [{"type": "Probe", "speed": 9}],
       "overrides": {"Bulb": {"active": false}}}
  ]})");
  World world;
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  ASSERT_TRUE(world.LoadSceneNow("s"));
  GameObject* a = world.Find("A");
  ASSERT_NE(a, nullptr);
  auto* p = a->GetComponent<Probe>();
  EXPECT_EQ(p->count, 3);  // untouched fields keep their start values
  EXPECT_FLOAT_EQ(p->speed, 4);
  EXPECT_EQ(p->label, "hello");
  EXPECT_EQ(p->offset, Vec3(1, 2, 3));
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  // B is declared inactive, and Find passes over inactive objects, so the comparison needs the
  // lookup that includes them.
  EXPECT_EQ(p->target.Get(), world.FindIncludingInactive("B"));
  EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->entries.size(), 1u);
  EXPECT_FLOAT_EQ(p->entries[0].weight, 0.5f);
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[1].Get(), a);
  EXPECT_EQ(a->tag(), "Player");
  // The scene gives the layer by name; "Ignore Raycast" is layer number 2.
  EXPECT_EQ(a->layer(), 2);
  // Rotation is in degrees: 90 about y turns forward onto +x. Read as radians it would give
  // sin(90), about 0.89, and miss the tolerance.
  EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5);

  GameObject* lamp = world.Find("Lamp2");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->GetComponent<Probe>()->count, 7);        // from the prefab
  EXPECT_FLOAT_EQ(lamp->GetComponent<Probe>()->speed, 9);  // from the instance
  EXPECT_EQ(world.Find("Bulb"), nullptr);                  // overridden inactive
  // The override touched just the active flag, so the label set in the prefab must still be there.
  EXPECT_EQ(world.FindIncludingInactive("Bulb")->GetComponent<Probe>()->label, "bulb");

  GameObject* made = world.Instantiate("Props/Lamp");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Lamp");  // named after the resource
}

TEST_F(ContentFixture, FaultsNameFileJsonPathAndExpectation) {
  struct Case { const char* json; const char* fragment; };
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchScript"}]}]})",
       "objects[0].components[0].type: unknown component type \"NoSuchScript\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sped": 2}]}]})",
       "objects[0].components[0].sped: component \"Probe\" has no field \"sped\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
       "objects[0].components[0].count: expected an integer, got string \"three\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Ghost"}]}]})",
       "Probe.target: no object named \"Ghost\" in this scene"},
      {R"({"objects": [{"prefab": "../../etc/passwd"}]})", "must stay inside content/resources"},
      {R"({"objects": [{"prefab": "/etc/passwd"}]})", "must stay inside content/resources"},
      {R"({"objects": [{"prefab": "Props/Missing"}]})", "no resource \"Props/Missing\""},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "objects[0].position: expected [x, y, z]"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "objects[0].colour: unknown key"},
      {R"({"objects": [)", "not valid JSON"},
  };
  // PrepareError overwrites s.json and builds a fresh loader for each case, so one case cannot
  // affect the next.
  for (const auto& c : cases) {
    std::string error = PrepareError(c.json);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << "\n  gave: " << error;
    EXPECT_NE(error.find("s.json"), std::string::npos) << error;
  }
}

TEST_F(ContentFixture, MissingSceneOrResourceAtRunTimeIsLoggedAndTheGameGoesOn) {
  Write("scenes/s.json", R"({"objects": [{"name": "Keep"}]})");
  World world;
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  ASSERT_TRUE(world.LoadSceneNow("s"));
  // Capturing starts after the good scene has loaded, so the errors looked for below come from the
  // two failing requests.
  LogCapture log;
  EXPECT_EQ(world.Instantiate("UI/NotThere"), nullptr);
  EXPECT_TRUE(log.ContainsError("UI/NotThere"));
  // A requested scene change is acted on at the end of a frame, so the error is looked for after
  // Step, and scene "s" must still be the active one.
  world.LoadScene("main");  // no such scene yet
  world.Step(0.016f);
  EXPECT_TRUE(log.ContainsError("main"));
  EXPECT_EQ(world.activeSceneName(), "s");
  EXPECT_NE(world.Find("Keep"), nullptr);
}

TEST_F(ContentFixture, SceneChangeHappensAtEndOfFrameAndPersistentObjectSurvivesOnce) {
  Write("scenes/one.json", R"({"objects": [{"name": "Manager", "persistent": true}, {"name": "Local1"}]})");
  Write("scenes/two.json", R"({"objects": [{"name": "Local2"}]})");
  World world;
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  ASSERT_TRUE(world.LoadSceneNow("one"));

  // The switcher is freed with its scene, so it reports through a flag it does not own.
  static bool sawLocal1AfterRequest;
  // A static keeps its value if the test is repeated within one process, so it is cleared before
  // use.
  sawLocal1AfterRequest = false;
  struct Switcher : Behaviour {
    void Update() override {
      world().LoadScene("two");
      // Finding Local1 right after the request shows that LoadScene does not tear down the scene,
      // which would free this component while its own Update is still running.
      sawLocal1AfterRequest = world().Find("Local1") != nullptr;
    }
  };
  world.Find("Local1")->AddComponent<Switcher>();
  world.Step(0.016f);
  EXPECT_TRUE(sawLocal1AfterRequest);  // still the old scene during the frame
  EXPECT_EQ(world.activeSceneName(), "two");
  EXPECT_EQ(world.Find("Local1"), nullptr);
  EXPECT_NE(world.Find("Local2"), nullptr);
  EXPECT_NE(world.Find("Manager"), nullptr);

  // Back to "one": its own Manager is created again; the kept one is still there.
  world.LoadSceneNow("one");
  // Objects that set no tag count as "Untagged", so this counts the whole world. Had Local2
  // outlived its scene, the result would be 4.
  EXPECT_EQ(world.FindGameObjectsWithTag("Untagged").size(), 3u);  // two Managers + Local1
}

TEST_F(ContentFixture, AsyncLoadReportsProgressAndHoldsTheSwitchUntilAllowed) {
  Write("scenes/one.json", R"({"objects": [{"name": "Old"}]})");
  Write("scenes/two.json", R"({"objects": [{"name": "New"}]})");
  World world;
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  ASSERT_TRUE(world.LoadSceneNow("one"));
  auto op = world.LoadSceneAsync("two");
  // This has to be cleared before the first Step, or the switch could take place in that frame.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  for (int i = 0; i < 5; ++i) world.Step(0.016f);
  // While the switch is held back, progress rests at 0.9 and isDone stays false; 1.0 is reached
  // when the new scene has become active.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world.activeSceneName(), "one");
  op->allowSceneActivation = true;
  world.Step(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.activeSceneName(), "two");
  EXPECT_NE(world.Find("New"), nullptr);
}

TEST(ResourcePathTest, EscapingPathsAreRefused) {
  // The rule looks at the parts of the path, not at where it ends up: "a/../b" would stay inside
  // the folder and is refused all the same.
  for (const char* bad : {"", "..", "../x", "a/../b", "/abs", "a//b", "a\\b", "./a", "a/", "c:x"})
    EXPECT_FALSE(ContentLoader::IsSafeResourcePath(bad)) << bad;
  // Dots are fine within a name, as in "a.b"; it is whole parts such as "." and ".." that are
  // refused.
  for (const char* good : {"UI/infobox", "Sound/SoundPut", "soundHuman/x", "a.b/c-d_e"})
    EXPECT_TRUE(ContentLoader::IsSafeResourcePath(good)) << good;
}

}  // namespace
