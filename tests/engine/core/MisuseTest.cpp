// What scripts can do wrong with the engine's API: each case must leave the
// world consistent (and, under the sanitizers, touch no freed memory).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Points at the running fixture's list. TearDown sets it back to null before the fixture's members
// go, so a callback that runs after that is dropped by Note instead of being written to a dead
// vector.
std::vector<std::string>* gEvents = nullptr;
void Note(const std::string& e) {
  if (gEvents) gEvents->push_back(e);
}

// Runs the hooks a case gives it; notes every callback as "<object>:<callback>".
class Hooked : public Behaviour {
 public:
  std::function<void(Hooked&)> onAwake, onEnable, onUpdate, onDisable, onDestroy;
  void Awake() override { Run("awake", onAwake); }
  void OnEnable() override { Run("enable", onEnable); }
  void Start() override { Note(name() + ":start"); }
  void Update() override { Run("update", onUpdate); }
  void OnDisable() override { Run("disable", onDisable); }
  void OnDestroy() override { Run("destroy", onDestroy); }

 private:
  // The event is noted before the hook runs, so the list shows callbacks in the order they began,
  // with nested ones after the one that caused them. It is noted even when no hook is set.
  void Run(const char* what, const std::function<void(Hooked&)>& fn) {
    Note(name() + ":" + what);
    if (fn) {
      auto copy = fn;  // the hook may destroy this behaviour
      copy(*this);
    }
  }
};

// Scenes and resources made in code: every scene holds one object named after it.
class FakeContent : public ResourceProvider {
 public:
  std::shared_ptr<PreparedScene> PrepareScene(std::string_view name, std::string& error) override {
    if (name == "missing") {
      error = "no such scene";
      return nullptr;
    }
    auto s = std::make_shared<PreparedScene>();
    s->name = std::string(name);
    return s;
  }
  // The counter lets a test tell how many scenes were really built, as opposed to merely asked
  // for. The root's name is derived from the scene's: "third" gives "thirdRoot".
  std::vector<GameObject*> BuildScene(World& world, const PreparedScene& scene) override {
    ++builds;
    return {world.CreateObject(scene.name + "Root")};
  }
  GameObject* BuildResource(World& world, std::string_view path) override {
    return world.CreateObject(std::string(path));
  }
  bool HasResource(std::string_view) override { return true; }
  int builds = 0;
};

struct MisuseTest : ::testing::Test {
  std::vector<std::string> events;
  World world{7};
  std::shared_ptr<FakeContent> content = std::make_shared<FakeContent>();
  void SetUp() override {
    gEvents = &events;
    world.SetResources(content);
  }
  void TearDown() override { gEvents = nullptr; }

  // The object is made but not registered, so no callback has run yet and a test can still set its
  // hooks. Registering the topmost object wakes its children too, so a child made with a parent
  // needs no call of its own.
  Hooked* Make(const std::string& name, Transform* parent = nullptr) {
    return world.CreateObject(name, parent)->AddComponent<Hooked>();
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// The hook destroys its object while that object's Update is still on the stack, and the second
// step must not come back to it.
TEST_F(MisuseTest, DestroyImmediateOfTheObjectWhoseUpdateRuns) {
  Hooked* a = Make("a");
  a->onUpdate = [this](Hooked& self) { world.DestroyImmediate(&self.gameObject()); };
  Hooked* b = Make("b");
  world.Register(&a->gameObject());
  world.Register(&b->gameObject());
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(world.Find("a"), nullptr);
  EXPECT_EQ(Count("a:destroy"), 1);
  EXPECT_EQ(Count("b:update"), 2) << "the others keep running";
}

// Destruction is entered again from inside itself, both through the parent and through its child.
// Each must still get a single destroy callback.
TEST_F(MisuseTest, DestroyCallbacksThatDestroyAgainLeaveOtherObjectsAlone) {
  // The parent's destroy callbacks destroy it again and destroy its child at once;
  // bystanders must stay exactly as they were.
  Hooked* parent = Make("parent");
  Make("child", &parent->gameObject().transform());
  // The lookup includes inactive objects, so the child is found even if it no longer counts as
  // active while its parent is being taken down.
  parent->onDisable = [this](Hooked& self) { world.DestroyImmediate(world.FindIncludingInactive("child")); (void)self; };
  parent->onDestroy = [this](Hooked& self) {
    world.DestroyImmediate(&self.gameObject());
    world.Destroy(&self.gameObject());
  };
  std::vector<GameObject*> bystanders;
  for (const char* n : {"x", "y", "z"}) bystanders.push_back(world.Spawn(n));
  world.Register(&parent->gameObject());
  world.Step(0.016f);

  world.DestroyImmediate(&parent->gameObject());
  world.Step(0.016f);
  EXPECT_EQ(Count("parent:destroy"), 1);
  EXPECT_EQ(Count("child:destroy"), 1);
  // Five objects were made; with parent and child gone, the three bystanders are left. A double
  // removal would show up here or in the lookups below.
  EXPECT_EQ(world.objectCount(), 3u);
  for (GameObject* b : bystanders) EXPECT_EQ(world.Find(b->name()), b) << b->name();
}

// Mixes deferred, delayed, by-component and immediate requests for one object. The loop runs 40
// steps of 0.016 s, 0.64 s in all, so the request delayed by 0.5 s falls due long after the object
// is gone and must do nothing.
TEST_F(MisuseTest, DestroyTwiceRunsTheCallbacksOnce) {
  Hooked* a = Make("a");
  world.Register(&a->gameObject());
  GameObject* o = &a->gameObject();
  world.Destroy(o);
  world.Destroy(o);
  world.Destroy(o, 0.5f);
  world.Destroy(a);
  world.DestroyImmediate(o);
  world.DestroyImmediate(o);
  world.Step(0.016f);
  for (int i = 0; i < 40; ++i) world.Step(0.016f);
  EXPECT_EQ(Count("a:destroy"), 1);
  EXPECT_EQ(Count("a:disable"), 1);
  EXPECT_EQ(world.objectCount(), 0u);
}

// Activation runs down the tree, and the child's hook switches the parent off halfway. The walk
// has to notice this: the grandchild must not be enabled at all, and those already enabled must be
// disabled again.
TEST_F(MisuseTest, ParentDeactivatedDuringAChildsOnEnable) {
  Hooked* parent = Make("parent");
  Hooked* child = Make("child", &parent->gameObject().transform());
  Make("grandchild", &child->transform());
  child->onEnable = [](Hooked& self) { self.transform().parent()->gameObject().SetActive(false); };
  world.Register(&parent->gameObject());
  world.Step(0.016f);
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_EQ(world.Find("grandchild"), nullptr);
  // Compares the two counts with each other instead of a fixed number, because the rule is the
  // pairing, not how often it happens.
  EXPECT_EQ(Count("child:enable"), Count("child:disable")) << "every enable is matched";
  EXPECT_EQ(Count("parent:enable"), Count("parent:disable"));
  EXPECT_EQ(Count("grandchild:enable"), 0);
  EXPECT_EQ(Count("child:start"), 0);

  // Switching it back on works normally once the hook is gone.
  child->onEnable = nullptr;
  parent->gameObject().SetActive(true);
  world.Step(0.016f);
  EXPECT_NE(world.Find("grandchild"), nullptr);
  EXPECT_EQ(Count("grandchild:start"), 1);
}

// A parent that is only due for destruction still accepts children, while one already destroyed
// does not.
TEST_F(MisuseTest, InstantiateUnderAParentDestroyedThisFrame) {
  GameObject* later = world.Spawn("later");
  GameObject* now = world.Spawn("now");
  world.Destroy(later);  // at the end of the frame: a new child goes with it
  GameObject* withLater = world.Instantiate("Props/Cup", &later->transform());
  ASSERT_NE(withLater, nullptr);
  // The Ref reads null once the cup is destroyed, so it can be tested after the step, where the
  // raw pointer could not.
  Ref<GameObject> cup(withLater);

  world.DestroyImmediate(now);  // gone already: no child may attach to it
  LogCapture log;
  EXPECT_EQ(world.Instantiate("Props/Cup", &now->transform()), nullptr);
  EXPECT_EQ(world.Instantiate("Props/Cup", Vec3{1, 2, 3}, Quat{}, &now->transform()), nullptr);
  EXPECT_TRUE(log.ContainsError("has been destroyed"));
  // Unlike Instantiate, Spawn does not fail for a destroyed parent: it makes the object at the top
  // level, where it outlives the frame.
  EXPECT_EQ(world.Spawn("orphan", &now->transform())->transform().parent(), nullptr);

  world.Step(0.016f);
  EXPECT_FALSE(cup) << "destroyed with its parent";
  world.Step(0.016f);
  EXPECT_NE(world.Find("orphan"), nullptr);
}

// The box's disable hook changes the list of children while the box is being destroyed. The lid
// was already part of that destruction and goes with it even after moving to the shelf; the spark
// came later and survives without a parent.
TEST_F(MisuseTest, ChildrenAddedOrMovedByDestroyCallbacksDoNotKeepAFreedParent) {
  Hooked* box = Make("box");
  Make("lid", &box->transform());
  GameObject* shelf = world.Spawn("shelf");
  box->onDisable = [this, shelf](Hooked& self) {
    world.Spawn("spark", &self.transform());                             // new child of a dying object
    // Index 0 is the lid, which was attached before the spark.
    self.transform().GetChild(0)->SetParent(&shelf->transform(), false);  // a dying child moved away
  };
  world.Register(&box->gameObject());
  world.DestroyImmediate(&box->gameObject());
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(shelf->transform().childCount(), 0) << "the lid went with the box";
  GameObject* spark = world.Find("spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->transform().parent(), nullptr);
  spark->transform().SetPosition({1, 0, 0});  // reads no freed parent
  EXPECT_EQ(spark->transform().position(), Vec3(1, 0, 0));
}

// If the SetActive(true) inside the disable callback took effect, there would be one more enable
// than disables, and a start in the next step.
TEST_F(MisuseTest, ReactivatingDuringItsOwnDestroyLeavesNothingActive) {
  Hooked* a = Make("a");
  a->onDisable = [](Hooked& self) {
    self.gameObject().SetActive(false);
    self.gameObject().SetActive(true);
  };
  world.Register(&a->gameObject());
  world.DestroyImmediate(&a->gameObject());
  EXPECT_EQ(Count("a:enable"), Count("a:disable"));
  world.Step(0.016f);
  EXPECT_EQ(Count("a:start"), 0);
}

// The name is read after the object has been destroyed, so even an immediate destroy must keep the
// object's memory until the coroutine next suspends. The second wait is the point it must not come
// back from.
Task SelfDestroying(Hooked& self, World& world, bool immediate) {
  co_await NextFrame();
  if (immediate) world.DestroyImmediate(&self.gameObject());
  else world.Destroy(&self.gameObject());
  Note(self.name() + ":after");
  co_await NextFrame();
  Note("never");
}

// Both variants live in the same world at once and differ by name, so their events can be counted
// apart.
TEST_F(MisuseTest, CoroutineThatDestroysItsOwnObject) {
  for (bool immediate : {true, false}) {
    Hooked* h = Make(immediate ? "now" : "later");
    world.Register(&h->gameObject());
    h->StartCoroutine(SelfDestroying(*h, world, immediate));
  }
  for (int i = 0; i < 5; ++i) world.Step(0.016f);
  EXPECT_EQ(Count("now:after"), 1);
  EXPECT_EQ(Count("later:after"), 1);
  EXPECT_EQ(Count("never"), 0);
  EXPECT_EQ(world.objectCount(), 0u);
}

// Both components sit on object "a" and note its name, so each callback is counted twice. The
// added one has no hooks of its own, so it does not add a third.
TEST_F(MisuseTest, AddComponentDuringAwakeGetsTheWholeLifecycle) {
  Hooked* a = Make("a");
  // The added one wakes inside AddComponent, before the caller's Awake returns.
  a->onAwake = [](Hooked& self) { self.gameObject().AddComponent<Hooked>(); };
  world.Register(&a->gameObject());
  world.Step(0.016f);
  EXPECT_EQ(a->gameObject().components().size(), 2u);
  EXPECT_EQ(Count("a:awake"), 2);
  EXPECT_EQ(Count("a:enable"), 2);
  EXPECT_EQ(Count("a:start"), 2);
  EXPECT_EQ(Count("a:update"), 2);
}

// LoadScene only records a request, and a later one in the same frame replaces it. The step
// therefore builds one scene, "third", and "second" is never built.
TEST_F(MisuseTest, LoadSceneTwiceInOneFrameLoadsTheLastOnce) {
  ASSERT_TRUE(world.LoadSceneNow("first"));
  Hooked* h = Make("switcher");
  h->onUpdate = [this](Hooked&) {
    world.LoadScene("second");
    world.LoadScene("third");
  };
  world.Register(&h->gameObject());
  // Read after "first" was loaded, so that build is not counted.
  int before = content->builds;
  world.Step(0.016f);
  EXPECT_EQ(content->builds, before + 1);
  EXPECT_EQ(world.activeSceneName(), "third");
  EXPECT_NE(world.Find("thirdRoot"), nullptr);
  EXPECT_EQ(world.Find("switcher"), nullptr);
}

// LoadSceneNow switches scenes while the old scene's object is still inside its Update. Reading
// self.name() afterwards is what needs the memory to last until the frame is over.
TEST_F(MisuseTest, LoadSceneNowFromAnUpdateFreesTheCallerOnlyAfterTheFrame) {
  ASSERT_TRUE(world.LoadSceneNow("first"));
  Hooked* h = Make("switcher");
  h->onUpdate = [this](Hooked& self) {
    world.LoadSceneNow("second");
    Note(self.name() + ":still here");  // its object is destroyed but not yet freed
  };
  world.Register(&h->gameObject());
  world.Step(0.016f);
  EXPECT_EQ(Count("switcher:still here"), 1);
  EXPECT_EQ(world.activeSceneName(), "second");
  EXPECT_EQ(world.Find("switcher"), nullptr);
}

struct LateSystem : System {
  using System::System;
  void Update() override { Note("late system"); }
};
struct SpawningSystem : System {
  using System::System;
  // Asks for the system every frame: the first call creates it, later ones must return the same
  // one.
  void EarlyUpdate() override { world().GetSystem<LateSystem>(); }
  void Update() override { Note("spawning system"); }
};

TEST_F(MisuseTest, SystemCreatedDuringAFrameJoinsTheNextPhase) {
  world.GetSystem<SpawningSystem>();
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(Count("spawning system"), 2);
  // Two updates in two steps show that the late system already ran in the frame that created it,
  // and that no second copy was made.
  EXPECT_EQ(Count("late system"), 2);
}

}  // namespace
