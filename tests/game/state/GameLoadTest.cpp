/*
 * Starts chapter levels from a generated scene and checks what GameLoad does in the first frame:
 * it moves each item to a random spawn point, removes the points, writes the door code on the
 * note, resets the per-level fields and applies the game mode. Most results are read from the
 * world or from VariblesGlobal, whose static fields carry over from one level start to the next.
 * Loading and the first step are separate, so a test can look at the scene before the start has
 * changed it. Later tests cover the dog's barks, which follow a 50-second cycle.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "game/state/GameLoad.h"
#include "game/state/VariblesGlobal.h"
#include "tests/game/state/SceneFixture.h"

namespace {

using game::VariblesGlobal;

// How many spawn points the scene gets for each item. Red has a single one, which makes its result
// certain; zero leaves a tag out altogether.
struct SpawnCounts {
  int green = 3, red = 1, screwdriver = 2, kusachki = 2, wheel = 4;
};

// `extra` goes in just before the closing brace, so it has to begin with its own comma.
std::string Obj(const std::string& name, float x, float y, float z, const std::string& extra = "") {
  std::ostringstream o;
  o << R"({"name": ")" << name << R"(", "position": [)" << x << ", " << y << ", " << z << "]" << extra << "}";
  return o.str();
}

// Every entry starts with a comma, so the result can follow another object, and a count of 0 gives
// an empty string that keeps the JSON valid. Points of one tag share x and differ in z: 1, 4, 7,
// 10 and so on.
std::string Spawns(const std::string& tag, int count, float x) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += ", " + Obj(tag + "Point" + std::to_string(i), x, 0, static_cast<float>(i * 3 + 1), R"(, "tag": ")" + tag + "\"");
  return out;
}

// A chapter scene with everything the level start looks for.
std::string LevelScene(const SpawnCounts& n = {}) {
  // The five items wait at x = -50, far from the spawn points at x = 10 to 50, so an item left
  // behind is easy to tell from a moved one.
  std::string objects =
      R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]})"
      ", " + Obj("CameraFPS", 0, 1.6f, 0, R"(, "components": [{"type": "Camera"}])") +
      ", " + Obj("textcode", 5, 1, 5, R"(, "components": [{"type": "TextMesh", "text": "0000"}])") +
      ", " + Obj("PanelBlock", 0, 0, 0) + ", " + Obj("gm_meat", 7, 0.5f, -3) +
      ", " + Obj("gm_KeyGreen", -50, 0, 0) + ", " + Obj("gm_KeyRed", -50, 0, 1) +
      ", " + Obj("gm_screwdriver", -50, 0, 2) + ", " + Obj("gm_kusachki", -50, 0, 3) +
      ", " + Obj("gm_wheel1", -50, 0, 4) + ", " + Obj("DogGrandPa", 12, 0, 9) +
      Spawns("GreenKey", n.green, 10) + Spawns("RedKey", n.red, 20) +
      Spawns("SpawnScrewdriver", n.screwdriver, 30) + Spawns("Kusachki", n.kusachki, 40) +
      Spawns("SpawnWheel", n.wheel, 50) +
      R"(, {"name": "Level", "components": [{"type": "GameLoad"}]})";
  return R"({"objects": [)" + objects + "]}";
}

// Which item belongs to which spawn tag; the names follow no common pattern, so the pairs are
// written out.
const std::map<std::string, std::string> kItemOfTag = {
    {"GreenKey", "gm_KeyGreen"}, {"RedKey", "gm_KeyRed"}, {"SpawnScrewdriver", "gm_screwdriver"},
    {"Kusachki", "gm_kusachki"}, {"SpawnWheel", "gm_wheel1"},
};

class LevelStart : public ::testing::Test {
 protected:
  // Registers the mode badges and the dog's voice by resource path before any load, because the
  // level makes them while it runs.
  void SetUp() override {
    for (const char* badge : {"UI/icoGhost", "UI/icoDevil", "UI/IcoChick", "sound/soundDogVoice"})
      fx.resources().AddStandIn(badge);
  }
  // The single step runs the level start. A failed ASSERT in here leaves only this helper, not the
  // test that called it.
  void StartLevel(const std::string& scene = "game", const SpawnCounts& n = {}) {
    ASSERT_TRUE(fx.Load(scene, LevelScene(n)));
    fx.Step();
  }
  // A fixed seed, so each run of these tests draws the same random choices.
  testfix::SceneFixture fx{7};
};

TEST_F(LevelStart, EachItemGoesToOneSpawnPointOfItsTagAndAllSpawnPointsGo) {
  SpawnCounts n;
  // Loads without StartLevel, because the spawn points have to be read before the first step
  // removes them.
  ASSERT_TRUE(fx.Load("game", LevelScene(n)));
  // Where the spawn points are, before the level removes them.
  std::map<std::string, std::vector<engine::Vec3>> points;
  for (const auto& [tag, item] : kItemOfTag)
    for (engine::GameObject* p : fx.world().FindGameObjectsWithTag(tag)) points[tag].push_back(p->transform().position());
  fx.Step();
  for (const auto& [tag, item] : kItemOfTag) {
    SCOPED_TRACE(tag);
    engine::GameObject* moved = fx.Find(item);
    ASSERT_NE(moved, nullptr);
    const engine::Vec3 at = moved->transform().position();
    int matches = 0;
    // Exactly one match means that the item stands on a point of its own tag, and that no two
    // points share a place.
    for (const engine::Vec3& p : points[tag]) matches += (p - at).Length() < 1e-4f ? 1 : 0;
    EXPECT_EQ(matches, 1);
    EXPECT_TRUE(fx.world().FindGameObjectsWithTag(tag).empty());
  }
  EXPECT_EQ(fx.Find("PanelBlock"), nullptr);
}

TEST_F(LevelStart, SingleSpawnPointAlwaysGetsTheItem) {
  StartLevel();
  // The only red point is number 0, at x = 20 and z = 0 * 3 + 1 = 1.
  EXPECT_LT((fx.Find("gm_KeyRed")->transform().position() - engine::Vec3{20, 0, 1}).Length(), 1e-4f);
}

// Each run has its own world and seed. The z of the wheel alone tells which of its four points was
// chosen: 1, 4, 7 or 10.
TEST_F(LevelStart, SpawnChoiceFollowsTheEngineGeneratorAndVaries) {
  std::set<float> wheelSpots;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    testfix::SceneFixture run(seed);
    ASSERT_TRUE(run.Load("game", LevelScene()));
    run.Step();
    wheelSpots.insert(run.Find("gm_wheel1")->transform().position().z);
  }
  EXPECT_GE(wheelSpots.size(), 3u) << "four wheel spawn points, 24 seeds";
  // The same seed places everything the same way and draws the same code.
  std::vector<std::string> codes;
  std::vector<float> wheels;
  for (int i = 0; i < 2; ++i) {
    testfix::SceneFixture run(99);
    ASSERT_TRUE(run.Load("game", LevelScene()));
    run.Step();
    codes.push_back(VariblesGlobal::CODEnumberGenerate);
    wheels.push_back(run.Find("gm_wheel1")->transform().position().z);
  }
  EXPECT_EQ(codes[0], codes[1]);
  EXPECT_EQ(wheels[0], wheels[1]);
}

TEST_F(LevelStart, CodeIsWrittenOnTheNote) {
  StartLevel();
  const std::string& code = VariblesGlobal::CODEnumberGenerate;
  ASSERT_EQ(code.size(), 4u);
  EXPECT_EQ(fx.Find("textcode")->GetComponent<engine::TextMesh>()->text, code);
  EXPECT_FALSE(VariblesGlobal::ShowADinter) << "the start's ad request is served in the first frame";
}

// The upper bound is exclusive: 9999 never comes, so there are 8998 possible values.
TEST(LevelCode, RandomNumberStaysInRangeOverManyDraws) {
  engine::World world(3);
  auto* level = world.Spawn("Level")->AddComponent<game::GameLoad>();
  int lowest = 100000, highest = 0;
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int n = level->RandomNumber(1001, 9999);
    ASSERT_GE(n, 1001);
    ASSERT_LE(n, 9998);
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
    seen.insert(n);
  }
  // With 20000 draws, missing all ten lowest or all ten highest values is next to impossible.
  EXPECT_LT(lowest, 1011);
  EXPECT_GT(highest, 9988);
  // Even draws would give about 8000 different values, so 7500 leaves room for chance but not for
  // a clumped generator.
  EXPECT_GT(seen.size(), 7500u) << "draws should spread over the range";
}

// Every field gets a value other than its start value, then a second level is started. A field
// added to the reset belongs in the first group here, one that outlives a level in the second.
TEST_F(LevelStart, SecondLevelResetsPerLevelFieldsOnly) {
  StartLevel();
  // A copy, since the static field is overwritten by the second start.
  const std::string firstCode = VariblesGlobal::CODEnumberGenerate;
  using V = VariblesGlobal;
  // Progress of the first level...
  V::CODEnumberGenerateOpen = "OPEN";
  V::CODEnumber = "1234";
  V::Camera01 = 1;
  V::PartPistol = 2;
  V::SelectObject = "Crowbar";
  V::SelectObjectOld = "Crowbar";
  V::PlayerHide = 1; V::Death = 3; V::Ammo = 2; V::BankaEnergy = 1; V::EnergySpeed = 2.0f;
  V::Wrench = 4; V::Wrench2 = 1; V::Wrench3 = 2; V::Wrench4 = 3;
  V::carKoleso = 2; V::carBenzin = 1; V::game2_Gvozdi = 1; V::game2_OpenDoor = 1; V::game2_PosGrandPA = 1;
  V::PauseGame = true;
  // Lowered by hand, so the check after the second start does not rest on what the first one left.
  V::ShowADinter = false;
  // ...and fields that belong to the whole run.
  V::Level = 1; V::Achievement1 = 1; V::Sensitivity = 0.9f; V::SelectLanguage = "German";
  V::ActionDropDown = 2; V::BankaEnergyTime = 12.0f; V::tCanvasBlood = 1; V::tCanvasUpDown = 1;
  V::game2_Final = 1; V::MaSee = 1; V::BadEndDog1 = 1; V::BadEndNumber = 1; V::ADcounter = 1;
  V::infoboxText = "hint";

  StartLevel();

  EXPECT_EQ(V::CODEnumberGenerateOpen, "CLOSE");
  EXPECT_EQ(V::CODEnumber, "");
  EXPECT_EQ(V::CODEnumberGenerate.size(), 4u);
  EXPECT_NE(V::CODEnumberGenerate, firstCode) << "a fresh code for the new level";
  EXPECT_EQ(V::SelectObject, "");
  EXPECT_EQ(V::SelectObjectOld, "");
  for (int v : {V::Camera01, V::PartPistol, V::PlayerHide, V::Death, V::Ammo, V::BankaEnergy, V::Wrench, V::Wrench2,
                V::Wrench3, V::Wrench4, V::carKoleso, V::carBenzin, V::game2_Gvozdi, V::game2_OpenDoor,
                V::game2_PosGrandPA})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(V::EnergySpeed, 0.0f);
  EXPECT_FALSE(V::PauseGame);
  EXPECT_FALSE(V::ShowADinter) << "raised at the start and served in the first frame";

  EXPECT_EQ(V::Level, 1);
  EXPECT_EQ(V::Achievement1, 1);
  EXPECT_FLOAT_EQ(V::Sensitivity, 0.9f);
  EXPECT_EQ(V::SelectLanguage, "German");
  EXPECT_EQ(V::ActionDropDown, 2);
  EXPECT_FLOAT_EQ(V::BankaEnergyTime, 12.0f);
  EXPECT_EQ(V::tCanvasBlood, 1);
  EXPECT_EQ(V::tCanvasUpDown, 1);
  EXPECT_EQ(V::game2_Final, 1);
  EXPECT_EQ(V::MaSee, 1);
  EXPECT_EQ(V::BadEndDog1, 1);
  EXPECT_EQ(V::BadEndNumber, 1);
  EXPECT_EQ(V::ADcounter, 1);
  EXPECT_EQ(V::infoboxText, "hint");
}

// The meat lies at (7, 0.5, -3) in the scene, and the level start stores that place.
TEST_F(LevelStart, ChapterTwoKeepsThePanelAndRemembersTheMeat) {
  StartLevel("game2");
  EXPECT_NE(fx.Find("PanelBlock"), nullptr);
  EXPECT_FLOAT_EQ(VariblesGlobal::game2_meatCoor.x, 7.0f);
  EXPECT_FLOAT_EQ(VariblesGlobal::game2_meatCoor.y, 0.5f);
  EXPECT_FLOAT_EQ(VariblesGlobal::game2_meatCoor.z, -3.0f);
  EXPECT_EQ(fx.world().FindComponents<game::GameLoad>().front()->sceneName, "game2");
}

TEST_F(LevelStart, ModeSetsKnockDownForceAndBadge) {
  struct Case {
    int mode;
    float kick;
    const char* badge;  // null: none
  };
  // Modes 0 and 1 share the same force and differ only in the badge.
  const Case cases[] = {{0, 350, "icoGhost"}, {1, 350, nullptr}, {2, 750, "icoDevil"}, {3, 250, "IcoChick"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    VariblesGlobal::GameMode = c.mode;
    // An impossible force, so a mode that failed to set its own would show up instead of passing
    // on the value of the row before.
    VariblesGlobal::SpeedKick = -1;
    StartLevel();
    EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, c.kick);
    for (const char* name : {"icoGhost", "icoDevil", "IcoChick"}) {
      engine::GameObject* badge = fx.Find(name);
      // The other two badges have to be missing, which also shows that the badge of the row before
      // went with its scene.
      if (c.badge && std::string(name) == c.badge) {
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->transform().parent(), &fx.Find("Canvas")->transform());
      } else {
        EXPECT_EQ(badge, nullptr);
      }
    }
  }
}

// The force lives in a static field, so the classic mode has to write its 350 again; otherwise 750
// would stay from the hard level.
TEST_F(LevelStart, HardThenClassicUsesClassicForce) {
  VariblesGlobal::GameMode = 2;
  StartLevel();
  EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, 750.0f);
  VariblesGlobal::GameMode = 1;
  StartLevel();
  EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, 350.0f);
}

// Without a point the item keeps its parking place at x = -50, while the code is still drawn and
// the wheel's points are still removed.
TEST_F(LevelStart, MissingSpawnTagLeavesTheItemAndStillStarts) {
  SpawnCounts n;
  n.kusachki = 0;
  StartLevel("game", n);
  EXPECT_FLOAT_EQ(fx.Find("gm_kusachki")->transform().position().x, -50.0f);
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerate.size(), 4u);
  EXPECT_TRUE(fx.world().FindGameObjectsWithTag("SpawnWheel").empty());
}

}  // namespace

namespace {

// The barks heard over `seconds`: when each one came and where.
std::vector<std::pair<float, engine::Vec3>> Barks(testfix::SceneFixture& fx, float seconds) {
  std::vector<std::pair<float, engine::Vec3>> barks;
  size_t known = 0;
  // The clock here counts 0.05 s a step, so the fixture's frameTime has to be 0.05 for the times
  // to be right.
  for (float t = 0; t < seconds; t += 0.05f) {
    fx.Step();
    std::vector<engine::GameObject*> voices;
    for (const auto& o : fx.world().objects())
      if (o && o->name() == "soundDogVoice" && !o->destroyPending()) voices.push_back(o.get());
    // Voices past the last frame's count are new. The count is taken afresh each frame, because
    // finished voices leave the list.
    for (size_t i = known; i < voices.size(); ++i) barks.emplace_back(t, voices[i]->transform().position());
    known = voices.size();
  }
  return barks;
}

}  // namespace

// 105 s cover two full cycles: 15 and 38, then 50 + 15 = 65 and 50 + 38 = 88. The next bark would
// be due at 115.
TEST_F(LevelStart, TheDogBarksAtFifteenAndThirtyEightSecondsOfEveryFiftyInChapterTwoOnly) {
  fx.frameTime = 0.05f;
  StartLevel("game2");
  // Moved after the start, so the bark has to use the dog's place at that moment and not the one
  // it had at load.
  fx.Find("DogGrandPa")->transform().SetPosition({3, 0, -4});
  const auto barks = Barks(fx, 105.0f);
  const float expected[] = {15.0f, 38.0f, 65.0f, 88.0f};
  ASSERT_EQ(barks.size(), 4u);
  for (size_t i = 0; i < barks.size(); ++i) {
    EXPECT_NEAR(barks[i].first, expected[i], 0.2f);
    EXPECT_EQ(barks[i].second, (engine::Vec3{3, 0, -4})) << "the bark comes from the dog";
  }

  // SetUp only prepares `fx`, so this second fixture registers the voice itself; without barks the
  // list stays empty for the right reason.
  testfix::SceneFixture chapter1(7);
  chapter1.resources().AddStandIn("sound/soundDogVoice");
  chapter1.frameTime = 0.05f;
  ASSERT_TRUE(chapter1.Load("game", LevelScene()));
  EXPECT_TRUE(Barks(chapter1, 105.0f).empty());
  EXPECT_LT(chapter1.Find("Level")->GetComponent<game::GameLoad>()->TimeAll, 50.0f) << "the cycle wraps in chapter 1 too";
}
