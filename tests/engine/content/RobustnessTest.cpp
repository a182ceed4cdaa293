// Malformed scenes and prefabs are refused with a message naming what is wrong;
// none of them may crash the loader or the world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Has a field of each kind that the malformed cases aim at: integer, float, vector, colour, object
// reference, list, and list of structs. The zero start values play no part in the checks, since
// the scenes that set bad values are refused before an object exists to look at.
struct Sturdy : Behaviour {
  int count = 0;
  float speed = 0;
  Vec3 offset{};
  Color tint{};
  Ref<GameObject> target;
  std::vector<int> steps;
  struct Entry {
    std::string key;
    static void Reflect(Fields<Entry>& f) { f.Add("key", &Entry::key); }
  };
  std::vector<Entry> entries;
};
// Refers to a component instead of an object, which gives a second way to fail: the named object
// may exist and still be the wrong one, as "Plain" is in the table below.
struct SturdyLink : Behaviour {
  Ref<Sturdy> partner;  // must name an object that carries a Sturdy
};

// "enabled" is not added here, yet a text value for it is expected to fail on its type and not as
// an unknown field, so the loader knows that key apart from this list.
ENGINE_REGISTER_COMPONENT(Sturdy, [](Fields<Sturdy>& f) {
  f.Add("count", &Sturdy::count);
  f.Add("speed", &Sturdy::speed);
  f.Add("offset", &Sturdy::offset);
  f.Add("tint", &Sturdy::tint);
  f.Add("target", &Sturdy::target);
  f.Add("steps", &Sturdy::steps);
  f.Add("entries", &Sturdy::entries);
});
ENGINE_REGISTER_COMPONENT(SturdyLink, [](Fields<SturdyLink>& f) { f.Add("partner", &SturdyLink::partner); });

// The full size is reserved first because callers ask for up to 100000 copies, and growing step by
// step would copy the text again and again. With n of 0 the result is empty.
std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// {"objects": [ <object> ]} around one object's JSON.
std::string One(const std::string& object) { return R"({"objects": [)" + object + "]}"; }
// The argument is pasted in after the type, so it must be complete key and value pairs with no
// comma at the end. Otherwise the case would fail as invalid JSON before its field is looked at.
std::string WithSturdy(const std::string& fields) {
  return One(R"({"name": "A", "components": [{"type": "Sturdy", )" + fields + "}]}");
}

// Wraps an empty object in the given number of parents. A depth of 2 gives {"name": "n",
// "children": [{"name": "n", "children": [{}]}]}. Each step adds two levels of JSON, one for the
// object and one for its array. The depth must not be negative, since Repeat takes an unsigned
// count.
std::string DeepChildren(int depth) {
  return One(Repeat(R"({"name": "n", "children": [)", depth) + "{}" + Repeat("]}", depth));
}
// The comma goes before each number except the first: 3 gives [1,1,1] and 0 gives []. A comma at
// the end would be a syntax error and hide the size limit that the callers want to reach.
std::string NumberList(size_t n) {
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) s += i ? ",1" : "1";
  return s + "]";
}

// Sets up a fresh folder per test with prefabs that contain themselves, directly or through
// another, and one well formed prefab, Door. Tests add their own scenes on top.
struct RobustnessTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // Keyed by process id and test name, so that tests running side by side in separate processes
    // do not remove each other's folder.
    dir = fs::temp_directory_path() / ("ridora-robust-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // The folders must be made before the first Write, because opening a file in a folder that
    // does not exist fails without an exception and the loader would then report a missing
    // resource instead of a loop.
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources/Loop");
    // A holds B and B holds A, so the loop closes from either end. The message spells out the
    // chain from the prefab that was asked for: Loop/A -> Loop/B -> Loop/A, or Loop/B -> Loop/A ->
    // Loop/B.
    Write("resources/Loop/A.json", R"({"object": {"name": "A", "children": [{"prefab": "Loop/B"}]}})");
    Write("resources/Loop/B.json", R"({"object": {"name": "B", "children": [{"prefab": "Loop/A"}]}})");
    Write("resources/Loop/Self.json", R"({"object": {"name": "Self", "children": [{"prefab": "Loop/Self"}]}})");
    // Without loop detection this one would be read 10^16 times before giving up.
    Write("resources/Loop/Fan.json",
          R"({"object": {"name": "Fan", "children": [)" +
              Repeat(R"({"prefab": "Loop/Fan"},)", 9) + R"({"prefab": "Loop/Fan"}]}})");
    // Two levels of children let override paths be tried at both: "Frame" is missing at the first,
    // "Hinge/Knob" at the second, and "Hinge/Handle" is found, so that a bad value inside it can
    // be reported.
    Write("resources/Door.json", R"({"object": {"name": "Door", "children": [{"name": "Hinge",
          "children": [{"name": "Handle"}]}]}})");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Binary mode writes the bytes exactly as given, with no change of line ends. The stream closes
  // at the end of the statement, before a loader reads the file.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel, std::ios::binary) << text; }
};

TEST_F(RobustnessTest, MalformedScenesAreRefusedWithAMessage) {
  // The members own their text because many rows are built by the helpers, and a plain pointer
  // would be left pointing at a freed temporary. The label identifies a failed row, as its JSON
  // can be megabytes long.
  struct Case {
    std::string label, json, fragment;
  };
  // Several numbers sit just past a limit. 4294967296 is 2^32, which cut to 32 bits would be 0.
  // 18446744073709551615 is 2^64 - 1, which cut the same way would be -1. 1e39 fits a double but
  // not a float, whose largest value is about 3.4e38. "too many objects" has 100000 copies plus a
  // final one, so 100001 against a limit of 100000.
  const std::vector<Case> cases = {
      // the document
      {"array document", "[]", "expected {\"objects\": [...]}"},
      {"null document", "null", "expected {\"objects\": [...]}"},
      {"number document", "42", "expected {\"objects\": [...]}"},
      {"objects is an object", R"({"objects": {}})", "expected {\"objects\": [...]}"},
      {"objects is null", R"({"objects": null})", "expected {\"objects\": [...]}"},
      {"unknown top key", R"({"objects": [], "object": {}})", "unknown key"},
      {"truncated", R"({"objects": [{"name": )", "not valid JSON"},
      {"empty text", "", "not valid JSON"},
      // an object
      {"null object", One("null"), "objects[0]: expected an object, got null"},
      {"number object", One("7"), "objects[0]: expected an object"},
      {"array object", One("[]"), "objects[0]: expected an object"},
      {"name is a number", One(R"({"name": 5})"), "objects[0].name: expected a string"},
      {"tag is an array", One(R"({"tag": []})"), "objects[0].tag: expected a string"},
      {"layer out of range", One(R"({"layer": 99})"), "objects[0].layer"},
      {"layer wraps to 0", One(R"({"layer": 4294967296})"), "objects[0].layer"},
      {"layer negative", One(R"({"layer": -1})"), "objects[0].layer"},
      {"active is a string", One(R"({"active": "yes"})"), "objects[0].active: expected true or false"},
      {"persistent is a number", One(R"({"persistent": 1})"), "objects[0].persistent"},
      {"short position", One(R"({"position": [1, 2]})"), "objects[0].position"},
      {"text in position", One(R"({"position": [1, "a", 3]})"), "objects[0].position"},
      {"null position", One(R"({"position": null})"), "objects[0].position"},
      {"position past float", One(R"({"position": [1e300, 0, 0]})"), "objects[0].position"},
      {"rotation is an object", One(R"({"rotation": {}})"), "objects[0].rotation"},
      {"scale is a string", One(R"({"scale": "big"})"), "objects[0].scale"},
      {"scale past float", One(R"({"scale": -1e39})"), "objects[0].scale"},
      {"components is an object", One(R"({"components": {}})"), "objects[0].components: expected an array"},
      {"components is null", One(R"({"components": null})"), "objects[0].components"},
      {"null component", One(R"({"components": [null]})"), "objects[0].components[0]"},
      {"type is a number", One(R"({"components": [{"type": 5}]})"), "objects[0].components[0]"},
      {"no type", One(R"({"components": [{"count": 5}]})"), "objects[0].components[0]"},
      {"children is an object", One(R"({"children": {}})"), "objects[0].children: expected an array"},
      {"null child", One(R"({"children": [null]})"), "objects[0].children[0]: expected an object"},
      {"unknown key", One(R"({"nmae": "A"})"), "objects[0].nmae: unknown key"},
      // component fields
      {"int as text", WithSturdy(R"("count": "3")"), ".count: expected an integer"},
      {"int with a fraction", WithSturdy(R"("count": 1.5)"), ".count: expected an integer"},
      {"int past 32 bits", WithSturdy(R"("count": 1000000000000)"), ".count: expected an integer"},
      {"int far past 64 bits", WithSturdy(R"("count": 18446744073709551615)"), ".count: expected an integer"},
      {"float as text", WithSturdy(R"("speed": "fast")"), ".speed: expected a number"},
      {"float past float", WithSturdy(R"("speed": 1e300)"), ".speed: expected a number"},
      {"vector too short", WithSturdy(R"("offset": [1, 2])"), ".offset: expected [x, y, z]"},
      {"vector too long", WithSturdy(R"("offset": [1, 2, 3, 4])"), ".offset: expected [x, y, z]"},
      {"bad hex colour", WithSturdy(R"("tint": "#12345")"), ".tint: expected a colour"},
      {"hex colour letters", WithSturdy(R"("tint": "#zzzzzz")"), ".tint: expected a colour"},
      {"colour is null", WithSturdy(R"("tint": null)"), ".tint: expected a colour"},
      {"reference as number", WithSturdy(R"("target": 5)"), ".target: expected an object name or null"},
      {"reference as object", WithSturdy(R"("target": {"name": "A"})"), ".target: expected an object name"},
      {"reference to nobody", WithSturdy(R"("target": "Nobody")"), "no object named \"Nobody\""},
      {"list with text", WithSturdy(R"("steps": [1, "x"])"), ".steps[1]: expected an integer"},
      {"list as object", WithSturdy(R"("steps": {})"), ".steps: expected an array"},
      {"struct field wrong type", WithSturdy(R"("entries": [{"key": 1}])"), ".entries[0].key: expected a string"},
      {"struct unknown field", WithSturdy(R"("entries": [{"nope": 1}])"), ".entries[0].nope"},
      {"struct as number", WithSturdy(R"("entries": [5])"), ".entries[0]: expected an object"},
      {"enabled as text", WithSturdy(R"("enabled": "no")"), ".enabled: expected true or false"},
      {"unknown field", WithSturdy(R"("sped": 1)"), "has no field \"sped\""},
      // component references
      {"component ref to object without it",
       R"({"objects": [{"name": "L", "components": [{"type": "SturdyLink", "partner": "Plain"}]}, {"name": "Plain"}]})",
       "object \"Plain\" has no component reference"},
      // nesting and size
      {"children nested 1000 deep", DeepChildren(1000), "nested more than 200 levels"},
      {"arrays nested 100000 deep", WithSturdy(R"("steps": )" + Repeat("[", 100000) + Repeat("]", 100000)),
       "nested more than 200 levels"},
      {"huge vector", WithSturdy(R"("offset": )" + NumberList(1000000)), ".offset: expected [x, y, z]"},
      {"huge list", WithSturdy(R"("steps": )" + NumberList(200000)), ".steps: expected at most 100000 entries"},
      {"too many objects", R"({"objects": [)" + Repeat("{},", 100000) + "{}]}", "more than 100000 objects"},
      // prefabs
      {"prefab path is a number", One(R"({"prefab": 3})"), "objects[0].prefab: expected a resource path"},
      {"prefab path is null", One(R"({"prefab": null})"), "objects[0].prefab: expected a resource path"},
      {"prefab loop A -> B -> A", One(R"({"prefab": "Loop/A"})"), "contains itself (Loop/A -> Loop/B -> Loop/A)"},
      {"prefab instancing itself", One(R"({"prefab": "Loop/Self"})"), "contains itself (Loop/Self -> Loop/Self)"},
      {"prefab fanning out into itself", One(R"({"prefab": "Loop/Fan"})"), "contains itself"},
      {"override of a missing child", One(R"({"prefab": "Door", "overrides": {"Frame": {"active": false}}})"),
       "no child at path \"Frame\""},
      {"override of a missing grandchild", One(R"({"prefab": "Door", "overrides": {"Hinge/Knob": {}}})"),
       "no child at path \"Hinge/Knob\""},
      {"override is null", One(R"({"prefab": "Door", "overrides": {"Hinge": null}})"),
       "overrides.Hinge: expected an object, got null"},
      {"overrides is an array", One(R"({"prefab": "Door", "overrides": []})"), "overrides: expected an object"},
      {"override with a wrong type", One(R"({"prefab": "Door", "overrides": {"Hinge/Handle": {"position": 1}}})"),
       "overrides.Hinge/Handle.position"},
      // text
      {"invalid UTF-8", One("{\"name\": \"\xff\xfe\"}"), "not valid JSON"},
      {"lone surrogate", One(R"({"name": "\ud800"})"), "not valid JSON"},
  };
  // One loader takes the whole table, so a refused scene must leave nothing behind that would
  // change the outcome of the rows after it.
  ContentLoader loader(dir.string());
  for (const auto& c : cases) {
    std::string error;
    // The text is passed in directly; "case.json" is not written to disk and serves as the name
    // that messages must carry.
    auto prepared = loader.PrepareSceneText(c.json, "case.json", error);
    EXPECT_EQ(prepared, nullptr) << c.label;
    // The search covers the full message; the cut to 300 characters applies to what is printed, so
    // a failure on a huge input stays readable.
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.label << "\n  gave: " << error.substr(0, 300);
    EXPECT_NE(error.find("case.json"), std::string::npos) << c.label << ": " << error.substr(0, 300);
  }
}

TEST_F(RobustnessTest, BrokenPrefabsAtRunTimeAreLoggedAndGiveNothing) {
  World world;
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  LogCapture log;
  // The path doubles as the text to find in the log, so an error has to quote it as it was passed.
  // The capture spans the whole loop, which makes the order matter: after "../Loop/A" had been
  // logged, a search for "Loop/A" would succeed by itself.
  for (const char* path : {"Loop/A", "Loop/Self", "Loop/Fan", "../Loop/A", ""}) {
    EXPECT_EQ(world.Instantiate(path), nullptr) << path;
    EXPECT_TRUE(log.ContainsError(path)) << path;
  }
  std::vector<std::string> errors;
  // Checks resources without a world: faults come back in the list instead of going to the log.
  ContentLoader loader(dir.string());
  EXPECT_FALSE(loader.CheckResource("Loop/B", errors));
  // Stops the test here if the list is empty, since errors[0] is read next.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("contains itself (Loop/B -> Loop/A -> Loop/B)"), std::string::npos) << errors[0];
  // The list is handed over with the faults of Loop/B still in it, so the result has to speak for
  // Door alone.
  EXPECT_TRUE(loader.CheckResource("Door", errors));
}

TEST_F(RobustnessTest, UnicodeNamesLoadAndResolve) {
  // The first object refers to one that is defined after it. The names mix two, three and four
  // byte UTF-8 sequences, and a reference resolves only if both spellings come through unchanged.
  Write("scenes/u.json", R"({"objects": [
      {"name": "Tür 門 🚪", "components": [{"type": "Sturdy", "target": "Schlüssel ключ"}]},
      {"name": "Schlüssel ключ", "components": [{"type": "Sturdy"}]},
      {"name": "L", "components": [{"type": "SturdyLink", "partner": "Schlüssel ключ"}]}]})");
  World world;
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  ASSERT_TRUE(world.LoadSceneNow("u"));
  GameObject* door = world.Find("Tür 門 🚪");
  GameObject* key = world.Find("Schlüssel ключ");
  // Both pointers are used below, so a failed lookup ends the test here instead of crashing it.
  ASSERT_NE(door, nullptr);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(door->GetComponent<Sturdy>()->target.Get(), key);
  // The same name gives two kinds of result: "target" yields the object itself, "partner" the
  // Sturdy it carries.
  EXPECT_EQ(world.Find("L")->GetComponent<SturdyLink>()->partner.Get(), key->GetComponent<Sturdy>());
}

TEST_F(RobustnessTest, ABrokenSceneLeavesTheCurrentOneRunning) {
  Write("scenes/good.json", R"({"objects": [{"name": "Keep"}]})");
  // The JSON is well formed, so it is the nesting limit of 200 levels that refuses it. Without
  // that limit, reading 5000 levels by recursion could use up the stack.
  Write("scenes/bad.json", DeepChildren(5000));
  World world;
  world.SetResources(std::make_shared<ContentLoader>(dir.string()));
  ASSERT_TRUE(world.LoadSceneNow("good"));
  LogCapture log;
  // The scene is read and refused as part of a running frame, so the checks after Step show that
  // the failure did not take the old scene or its object with it.
  world.LoadScene("bad");
  world.Step(0.016f);
  EXPECT_TRUE(log.ContainsError("nested more than"));
  EXPECT_EQ(world.activeSceneName(), "good");
  EXPECT_NE(world.Find("Keep"), nullptr);
}

}  // namespace
