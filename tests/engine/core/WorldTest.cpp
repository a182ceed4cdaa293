/*
 * Drives a world by hand, step by step, and checks what its objects have seen. Recorder components
 * write their callbacks into the fixture's log through a global pointer, so the order across
 * objects can be compared as one list. Objects made with CreateObject stay asleep until they are
 * registered, which gives a test time to set them up. Later cases cover timers, coroutines,
 * references, random ranges and lookup by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Set for the length of one test; while it is null, Recorder drops its notes.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Behaviour {
 public:
  std::string id = "r";
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void Note(const std::string& what) {
    if (gLog) gLog->push_back(id + ":" + what);
  }
};

struct WorldTest : ::testing::Test {
  std::vector<std::string> log;
  World world{42};
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  Recorder* Make(const std::string& name, Transform* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<Recorder>();
    // Set before the object is registered, so that even the awake entry carries the right name.
    r->id = name;
    return r;
  }
};

TEST_F(WorldTest, LifecycleRunsAwakeStartUpdateInOrderAndCreatedObjectsStartNextFrame) {
  Recorder* a = Make("a");
  world.Register(&a->gameObject());
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
  log.clear();
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update"}));

  // An object spawned during a frame wakes at once but starts only in the next frame.
  log.clear();
  Recorder* b = Make("b");
  world.Register(&b->gameObject());
  world.Step(0.016f);
  // The new object's start comes before the update of the older one: a step runs the pending
  // starts first, then the updates in order of registration.
  EXPECT_EQ(log, (std::vector<std::string>{"b:awake", "b:enable", "b:start", "a:update", "b:update"}));
}

// Switching the parent off hides the child from Find and the tag search without touching the
// child's own flag, so activeSelf stays true and switching the parent on brings the child back.
TEST_F(WorldTest, FindSeesActiveObjectsOnlyAndChildrenFollowTheirParent) {
  Recorder* parent = Make("parent");
  Recorder* child = Make("child", &parent->transform());
  world.Register(&parent->gameObject());
  child->gameObject().SetTag("Bot");
  EXPECT_EQ(world.Find("child"), &child->gameObject());
  EXPECT_EQ(world.FindGameObjectsWithTag("Bot").size(), 1u);

  parent->gameObject().SetActive(false);
  EXPECT_EQ(world.Find("child"), nullptr);
  EXPECT_EQ(world.Find("parent"), nullptr);
  EXPECT_TRUE(world.FindGameObjectsWithTag("Bot").empty());
  EXPECT_TRUE(child->gameObject().activeSelf());
  EXPECT_FALSE(child->isActiveAndEnabled());
  EXPECT_NE(world.FindIncludingInactive("child"), nullptr);

  parent->gameObject().SetActive(true);
  EXPECT_EQ(world.Find("child"), &child->gameObject());
}

// Registering an inactive object runs no callback; awake is held back until the first activation.
TEST_F(WorldTest, InactiveObjectWakesOnFirstActivation) {
  Recorder* a = Make("a");
  a->gameObject().SetActive(false);
  world.Register(&a->gameObject());
  EXPECT_TRUE(log.empty());
  a->gameObject().SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToEndOfFrameAndDestroyImmediateIsNot) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  world.Register(&a->gameObject());
  world.Register(&b->gameObject());
  world.Step(0.016f);
  Ref<Recorder> refA(a), refB(b);

  world.Destroy(&a->gameObject());
  EXPECT_TRUE(refA);  // still there until a frame ends
  EXPECT_NE(world.Find("a"), nullptr);
  log.clear();
  world.Step(0.016f);
  EXPECT_FALSE(refA);
  EXPECT_EQ(world.Find("a"), nullptr);
  // Destroyed at the end of the next frame, after its last update.
  EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "a:disable", "a:destroy"}));

  world.DestroyImmediate(&b->gameObject());
  EXPECT_FALSE(refB);
  EXPECT_EQ(world.Find("b"), nullptr);
}

// After 29 steps of 1/60 s, about 0.483 s have passed and the object must still exist; after 31,
// about 0.517 s. The exact step at 0.5 s is left open because of float rounding.
TEST_F(WorldTest, DelayedDestroyWaitsItsTime) {
  GameObject* o = world.Spawn("temp");
  world.Destroy(o, 0.5f);
  Ref<GameObject> ref(o);
  for (int i = 0; i < 29; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, FixedStepsCatchUpWithACap) {
  struct Counter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  GameObject* o = world.CreateObject("c");
  auto* c = o->AddComponent<Counter>();
  world.Register(o);
  world.Step(0.1f);  // 5 fixed steps of 0.02
  EXPECT_EQ(c->fixed, 5);
  world.Step(5.0f);  // capped at a third of a second: 16 more steps (plus the remainder)
  // A third of a second holds 16.67 fixed steps of 0.02 s, so 16 or 17 run, depending on what the
  // first step left over.
  EXPECT_GE(c->fixed, 5 + 16);
  EXPECT_LE(c->fixed, 5 + 17);
  // The clock advances by the capped delta too, not by the 5 seconds passed in.
  EXPECT_NEAR(world.time().time, 0.1f + world.time().maximumDeltaTime, 1e-4);
}

TEST_F(WorldTest, CoroutinesWaitTheirTimeAndStopWithTheirObject) {
  struct Waiter : Behaviour {
    std::vector<float> marks;
    Task Run() {
      marks.push_back(time().time);
      co_await WaitSeconds(1.0f);
      marks.push_back(time().time);
      co_await NextFrame();
      marks.push_back(time().time);
      co_await WaitSeconds(10.0f);
      marks.push_back(time().time);
    }
    void Start() override { StartCoroutine(Run()); }
  };
  GameObject* o = world.CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  world.Register(o);
  const float dt = 0.1f;
  for (int i = 0; i < 12; ++i) world.Step(dt);
  // Twelve steps of 0.1 s reach 1.2 s, just enough for three marks; the coroutine is then inside
  // its ten second wait.
  ASSERT_EQ(w->marks.size(), 3u);
  EXPECT_NEAR(w->marks[0], 0.1f, 1e-4);  // first frame's Start
  EXPECT_NEAR(w->marks[1], 1.1f, 1e-4);  // one second later
  EXPECT_NEAR(w->marks[2], 1.2f, 1e-4);  // the next frame
  o->SetActive(false);                   // deactivation stops it for good
  // These 12 seconds outlast the ten second wait, so a coroutine that was merely paused, or still
  // running, would add a fourth mark here or after the reactivation.
  for (int i = 0; i < 120; ++i) world.Step(dt);
  o->SetActive(true);
  for (int i = 0; i < 10; ++i) world.Step(dt);
  EXPECT_EQ(w->marks.size(), 3u);
}

TEST_F(WorldTest, InvokeAndInvokeRepeating) {
  struct Timer : Behaviour {
    int once = 0, repeat = 0;
    void Start() override {
      Invoke([this] { ++once; }, 0.5f);
      InvokeRepeating([this] { ++repeat; }, 0.0f, 0.25f);
    }
  };
  GameObject* o = world.CreateObject("t");
  auto* t = o->AddComponent<Timer>();
  world.Register(o);
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // one second
  EXPECT_EQ(t->once, 1);
  // Calls fall due at 0, 0.25, 0.5 and 0.75 s after Start; the one at 1.0 s lies on the edge of
  // the loop, so four or five are accepted.
  EXPECT_GE(t->repeat, 4);
  EXPECT_LE(t->repeat, 5);
  t->CancelInvoke();
  int before = t->repeat;
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(t->repeat, before);
}

// Get is compared with null after the destroy, so the Ref must notice that its target is gone
// without being told.
TEST_F(WorldTest, RefReadsNullAfterDestroy) {
  GameObject* o = world.Spawn("x");
  Ref<GameObject> r(o);
  EXPECT_EQ(r.Get(), o);
  world.DestroyImmediate(o);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.Get(), nullptr);
}

TEST(RandomTest, RangesHitBothEndsAsDocumented) {
  Random r(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);  // max is exclusive
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 5;
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty range gives its lower end, although the upper end is otherwise exclusive.
  EXPECT_EQ(r.Range(5, 5), 5);
  for (int i = 0; i < 10000; ++i) {
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  Random a(99), b(99);
  // Equal seeds must give equal sequences.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
}

}  // namespace

namespace {

// The name lookup has to follow each change: a rename uncovers the second "Lamp", destroying that
// one leaves none, and an inactive object is found only by the lookup that includes inactive ones.
TEST(WorldFindTest, FindByNameFollowsRenamesAndDestroys) {
  engine::World world;
  engine::GameObject* a = world.Spawn("Lamp");
  engine::GameObject* b = world.Spawn("Lamp");
  EXPECT_EQ(world.Find("Lamp"), a);  // the first made wins
  a->SetName("Candle");
  EXPECT_EQ(world.Find("Lamp"), b);
  EXPECT_EQ(world.Find("Candle"), a);
  world.DestroyImmediate(b);
  EXPECT_EQ(world.Find("Lamp"), nullptr);
  b = world.Instantiate("Nowhere");  // no content: null, nothing named
  EXPECT_EQ(b, nullptr);
  a->SetActive(false);
  EXPECT_EQ(world.Find("Candle"), nullptr);
  EXPECT_EQ(world.FindIncludingInactive("Candle"), a);
}

}  // namespace
