/*
 * Plays short scenes with breakable obstacles, doors, a workbench, a car, hint volumes, a radio
 * and a camera flight, and checks how the level reacts. A test loads a small level from JSON, puts
 * an item name into VariblesGlobal::SelectObject as the thing in the player's hand, taps an object
 * by name, then reads back objects, hint text and counters. Those globals are static state shared
 * between the level and the test, so tests that loop over cases write the ones they depend on
 * again in each pass.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/frontend/Destroy.h"
#include "game/opponents/HumanMa.h"
#include "game/state/HintBox.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/HelpShkaff.h"
#include "game/world/ActionWood.h"
#include "game/world/warbench.h"
#include "platform/save/SaveFile.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::VariblesGlobal;
using worldtest::Item;
using worldtest::Plain;

using Obstacles = worldtest::WorldTest;

TEST_F(Obstacles, BarrelAlertsRidoraOnlyWhenSoundKickIsSet) {
  for (bool kick : {true, false}) {
    // PositionGo is static. Without this reset the second pass would still hold {4, 0, 2} from the
    // first one, and its check for an untouched zero position would fail.
    game::HumanMa::PositionGo = {0, 0, 0};
    VariblesGlobal::SelectObject = "";
    // The first pass leaves SoundKick out of the JSON altogether, so it also proves that the
    // component alerts by default and that only an explicit false turns this off.
    ASSERT_TRUE(Load(Item("Barrel", "ActionBochka", {1, 0, 1}, kick ? "" : R"("SoundKick": false)"), {4, 0, 2}));
    h.Tap("Barrel");
    EXPECT_EQ(Hint(), "You need a tool to break it.");
    EXPECT_TRUE(Exists("Barrel"));
    ClearHint();
    VariblesGlobal::SelectObject = "Axe";
    h.Tap("Barrel");
    EXPECT_FALSE(Exists("Barrel"));
    ASSERT_TRUE(Exists("BochkaEmu"));
    EXPECT_TRUE(Exists("breakwood"));
    if (kick)
      EXPECT_EQ(game::HumanMa::PositionGo, (engine::Vec3{4, 0, 2})) << "Ridora heads for where the player stood";
    else
      EXPECT_EQ(game::HumanMa::PositionGo, (engine::Vec3{0, 0, 0}));
  }
}

TEST_F(Obstacles, DebrisScattersAndRemovesItself) {
  // The floor is 1 m thick and centred at y = -0.5, so its top lies at y = 0, and it reaches 20 m
  // to each side to catch the debris.
  ASSERT_TRUE(Load(Item("Box", "ActionBox", {0, 0, 0}) + "," +
                   R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})",
                   {2, 0, 0}));
  VariblesGlobal::SelectObject = "Axe";
  h.Tap("Box");
  ASSERT_TRUE(Exists("BoxEmu"));
  // The box stood at the origin, so this position is also the offset at which the debris appears
  // relative to the broken object.
  EXPECT_EQ(h.Find("BoxEmu")->transform().position(), (engine::Vec3{1.2f, 0.6f, 1.2f}));
  h.StepSeconds(10.0f);
  EXPECT_FALSE(Exists("BoxEmu"));
}

TEST_F(Obstacles, WallAlwaysAlertsRidora) {
  // No SoundKick field is given here. The expected (4, 0, 0) differs from both positions the
  // barrel test works with, so a leftover value from there cannot satisfy the check.
  ASSERT_TRUE(Load(Item("Wall", "WallBreak", {0, 0, 0}), {4, 0, 0}));
  VariblesGlobal::SelectObject = "Molotok";
  h.Tap("Wall");
  EXPECT_EQ(game::HumanMa::PositionGo, (engine::Vec3{4, 0, 0}));
  EXPECT_TRUE(Exists("WallEmu"));
  EXPECT_TRUE(Exists("wallBreak"));
  EXPECT_FALSE(Exists("Wall"));
}

TEST_F(Obstacles, SawnBoardCoversTheHoleAndLeavesTheHand) {
  // From (0, 0, 8) the plank is 8 m away and gm_wood exactly 5 m, so sawing has to work from
  // further off than picking up the board.
  ASSERT_TRUE(Load(Item("Plank", "Wood", {0, 0, 0}) + "," + Item("gm_wood", "WoodGM", {0, 0, 3}) + "," +
                   Item("Hole", "ActionWood", {6, 0, 0}, "", R"("children": [])") + "," + Plain("set_wood", {6, 0, 0}),
                   {0, 0, 8}));
  // Any() also finds inactive objects, which is needed here because both boards are switched off
  // by the time Load() returns.
  EXPECT_FALSE(Any("gm_wood")->activeSelf());
  EXPECT_FALSE(Any("set_wood")->activeSelf());
  // Item() gives an object a collider and one component but no renderer. This one is added after
  // Load() has stepped a frame, so ActionWood has to look it up later than its start.
  h.Find("Hole")->AddComponent<engine::MeshRenderer>();
  VariblesGlobal::SelectObject = "Saw";
  h.Tap("Plank");
  EXPECT_FALSE(Exists("Plank"));
  EXPECT_TRUE(Any("gm_wood")->activeSelf());
  // gm_wood was activated by the tap on the plank; it gets a frame of its own before it is tapped.
  h.Step();
  h.Tap("gm_wood");  // 5 m away
  EXPECT_EQ(VariblesGlobal::SelectObject, "Wood");

  // The hole at x = 6 is 10 m from the old position; from x = 4 it is 2 m.
  MovePlayer({4, 0, 0});
  h.Tap("Hole");
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_TRUE(Any("set_wood")->activeSelf());
  EXPECT_FALSE(h.Find("Hole")->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(Exists("Hole")) << "the hole keeps its collider";
}

TEST_F(Obstacles, HoleIgnoresAnEmptyHandSilently) {
  // The player stands 1 m from the hole, so distance cannot be what keeps it quiet. Unlike the
  // barrel, this object gives no hint when the tool is missing.
  ASSERT_TRUE(Load(Item("Hole", "ActionWood") + "," + Plain("set_wood"), {1, 0, 0}));
  h.Tap("Hole");
  EXPECT_EQ(Hint(), "");
  EXPECT_FALSE(Any("set_wood")->activeSelf());
}

TEST_F(Obstacles, BrokenLadderNeedsHammerAndNails) {
  struct Case {
    const char* hand;
    int nails;
    // The first three rows each lack one requirement: no nails, an empty hand, the wrong tool.
    // Only the last row has both hammer and nails.
    bool mended;
  } cases[] = {{"Molotok", 0, false}, {"", 1, false}, {"Saw", 1, false}, {"Molotok", 1, true}};
  for (const Case& c : cases) {
    // The level is loaded anew for each case, so every row starts with the broken ladder present
    // and the whole one hidden.
    ASSERT_TRUE(Load(Item("LadderBroken", "ladderBroken") + "," + Plain("ladderLong811u82"), {4, 0, 0}));
    VariblesGlobal::SelectObject = c.hand;
    VariblesGlobal::game2_Gvozdi = c.nails;
    h.Tap("LadderBroken");
    SCOPED_TRACE(std::string(c.hand) + " nails " + std::to_string(c.nails));
    EXPECT_EQ(Exists("LadderBroken"), !c.mended);
    EXPECT_EQ(Any("ladderLong811u82")->activeSelf(), c.mended);
    EXPECT_EQ(Hint(), c.mended ? "" : "You need a hammer and nails ,\n to retair the ladder.");
    EXPECT_EQ(Exists("SoundComplete"), c.mended);
  }
}

TEST_F(Obstacles, LadderClimbPutsThePlayerOnTopAfterFourSeconds) {
  // tp_ladder marks where the player ends up after the climb; its position is compared exactly
  // below.
  ASSERT_TRUE(Load(Item("Ladder", "ladder", {0, 0, 0}, R"("CameraLadderDefaultPos": [0, 1.5, -1])") + "," +
                   Plain("tp_ladder", {0, 6, 1}), {2, 0, 0}));
  h.Tap("Ladder");
  ASSERT_TRUE(Exists("CameraLaddern"));
  EXPECT_NEAR(h.Find("CameraLaddern")->transform().eulerAngles().y, 90.0f, 0.01f);
  h.StepSeconds(2.0f);
  // Halfway through, the camera must have risen well above the configured height of 1.5, so a
  // camera that merely waits and then teleports the player would fail.
  EXPECT_GT(h.Find("CameraLaddern")->transform().position().y, 2.9f);
  // 2.0 + 2.2 = 4.2 s, which leaves 0.2 s of margin after the four-second climb.
  h.StepSeconds(2.2f);
  EXPECT_FALSE(Exists("CameraLaddern"));
  EXPECT_EQ(Player()->transform().position(), (engine::Vec3{0, 6, 1}));
  // The climb left the player at height 6, above the 3 m limit, so this tap must be refused
  // although the ladder itself is unchanged.
  h.Tap("Ladder");
  EXPECT_FALSE(Exists("CameraLaddern")) << "no climb from 3 m or higher";
}

TEST_F(Obstacles, FourthScrewPushesTheDoorPanelAway) {
  // The panel starts with a collider only. A Rigidbody found on it later must therefore have been
  // added by the last screw.
  std::string objects = Plain("Dver", {0, 2, 2}, R"("components": [{"type": "BoxCollider"}])");
  for (int i = 0; i < 4; ++i)
    objects += "," + Item("Screw" + std::to_string(i), "screwObject3", {0.6f * i, 0, 0});
  // The screws sit at x = 0, 0.6, 1.2 and 1.8. With colliders 0.5 wide this leaves gaps of 0.1, so
  // each tap has its own target, and the farthest screw is about 1.4 m from the player.
  ASSERT_TRUE(Load(objects, {1, 0, 1}));
  h.Tap("Screw0");
  EXPECT_EQ(Hint(), "You need a turnscrew.");
  EXPECT_TRUE(Exists("Screw0"));
  VariblesGlobal::SelectObject = "wrench01";
  for (int i = 0; i < 3; ++i) h.Tap("Screw" + std::to_string(i));
  // Screws of type screwObject3 count in Wrench3. The separate counter Wrench must stay at 0,
  // which is checked after the fourth screw.
  EXPECT_EQ(VariblesGlobal::Wrench3, 3);
  EXPECT_EQ(h.Find("Dver")->GetComponent<engine::Rigidbody>(), nullptr) << "three screws hold it";
  EXPECT_FALSE(Exists("Screw2"));
  h.Tap("Screw3");
  ASSERT_NE(h.Find("Dver")->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(h.Find("Dver")->GetComponent<game::Destroy>(), nullptr);
  EXPECT_TRUE(Exists("SoundDoorCrash"));
  EXPECT_EQ(VariblesGlobal::Wrench, 0) << "each group counts alone";
  // The Destroy component on the panel removes it after a delay, so the door is looked up as
  // present first and as gone only after this wait.
  h.StepSeconds(2.5f);
  EXPECT_FALSE(Exists("Dver"));
}

TEST_F(Obstacles, RedCableCutsOnlyThisChaptersCircuit) {
  for (const char* scene : {"game", "game2"}) {
    // The pass for "game" leaves Camera01 at 1, while the pass for "game2" expects 0, so all three
    // globals are cleared before each load.
    VariblesGlobal::Camera01 = 0;
    VariblesGlobal::SelectObject = "";
    VariblesGlobal::game2_OpenDoor = 0;
    // The scene name is the only difference between the two levels, so the cable must choose its
    // circuit by it: "game" sets Camera01, "game2" sets game2_OpenDoor.
    ASSERT_TRUE(Load(Item("RedCabel", "RedCabel") + "," + Plain("CodeDoorGreen"), {1, 0, 0}, scene));
    bool ch2 = std::string(scene) == "game2";
    // In "game2" the green door light starts hidden and appears with the cut; in "game" it is
    // visible from the start.
    EXPECT_EQ(Any("CodeDoorGreen")->activeSelf(), !ch2);
    h.Tap("RedCabel");
    EXPECT_TRUE(Exists("RedCabel")) << "needs the wire cutters";
    VariblesGlobal::SelectObject = "Kusachki";
    h.Tap("RedCabel");
    EXPECT_FALSE(Exists("RedCabel"));
    EXPECT_EQ(VariblesGlobal::Camera01, ch2 ? 0 : 1) << scene;
    EXPECT_EQ(VariblesGlobal::game2_OpenDoor, ch2 ? 1 : 0) << scene;
    EXPECT_TRUE(Any("CodeDoorGreen")->activeSelf());
    EXPECT_EQ(Exists("SoundElectricalReset"), ch2);
  }
}

TEST_F(Obstacles, ChapterTwoDoorWaitsForThePowerCut) {
  // At 9 m the player is far from the door, yet the tap must still give the hint and the
  // closed-door sound.
  ASSERT_TRUE(Load(Item("Door2", "DoorGame2", {0, 0, 0}, R"("Lock": true, "Angle": 90)"), {9, 0, 0}));
  h.Tap("Door2");
  EXPECT_EQ(Hint(), "Try to deenergize the door.\n You need to follow the wires.");
  EXPECT_TRUE(Exists("doorClose"));
  // This is the flag that cutting the red cable sets in "game2"; writing it directly spares this
  // test the cable.
  VariblesGlobal::game2_OpenDoor = 1;
  MovePlayer({3, 0, 0});
  h.StepSeconds(2.0f);
  h.Tap("Door2");
  EXPECT_NEAR(h.Find("Door2")->transform().eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(Obstacles, WorkbenchAssemblesTheGunOnceFromTwoParts) {
  ASSERT_TRUE(Load(Item("Bench", "warbench", {0, 0, 0}) + "," + Item("gm_Pistol", "Pistol", {0, 1, 0}) + "," +
                   Item("PartA", "PartPistol", {0, 0, 2}) + "," + Item("PartB", "PartPistol", {0, 0, -2}), {1, 0, 0}));
  // The pistol is placed at y = 1 and moved down by 100 at the start, so 1 - 100 = -99. Assembling
  // has to bring it back to exactly (0, 1, 0).
  EXPECT_NEAR(h.Find("gm_Pistol")->transform().position().y, -99.0f, 1e-3f) << "hidden below until crafted";
  h.Tap("PartA");
  // Picking up a part shows a message of its own, which must be gone before the hint from the
  // bench is read.
  ClearHint();
  h.Tap("Bench");
  EXPECT_EQ(Hint(), "Find two parts of the gun and assemble them on the workbench.");
  EXPECT_NEAR(h.Find("gm_Pistol")->transform().position().y, -99.0f, 1e-3f);
  ClearHint();
  h.Tap("PartB");
  ClearHint();
  h.Tap("Bench");
  EXPECT_EQ(h.Find("gm_Pistol")->transform().position(), (engine::Vec3{0, 1, 0}));
  EXPECT_TRUE(Exists("metalhit"));
  EXPECT_EQ(h.Get<game::warbench>("Bench")->State, 1);
  h.StepSeconds(1.0f);
  h.Tap("Bench");
  EXPECT_EQ(Hint(), "") << "a crafted bench stays quiet";
  h.Tap("gm_Pistol");
  EXPECT_EQ(VariblesGlobal::SelectObject, "Pistol");
}

// Puts the car, its two front wheels and the player 4 m away into scene "game". Tests fit parts
// through TapWith() or preset the counters carKoleso and carBenzin to skip that work.
class Car : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    // The base setup selects the English texts that the hint checks compare against, so it has to
    // run before the level is loaded.
    WorldTest::SetUp();
    ASSERT_TRUE(Load(Item("Car", "ActionCar") + "," + Plain("NormalCar1_FrontLeftWheel") + "," +
                     Plain("NormalCar1_FrontRightWheel"), {4, 0, 0}, "game"));
  }
  // Taps the car with the given item in hand and returns the message from this tap alone. An old
  // hint is removed first, and the text is read before the half second that separates this tap
  // from the next.
  std::string TapWith(const char* item) {
    ClearHint();
    VariblesGlobal::SelectObject = item;
    h.Tap("Car");
    std::string said = Hint();
    h.StepSeconds(0.5f);
    return said;
  }
};

TEST_F(Car, MountsPartsAndNamesTheFirstMissingOne) {
  EXPECT_FALSE(Any("NormalCar1_FrontLeftWheel")->activeSelf());
  EXPECT_EQ(TapWith(""), "Find the car wheels.");
  // The key is held, but wheels come first in the order wheels, petrol, key, so the hint still
  // names the wheels.
  EXPECT_EQ(TapWith("keycar"), "Find the car wheels.");
  EXPECT_EQ(VariblesGlobal::SelectObject, "keycar") << "the key stays in the hand";
  EXPECT_EQ(TapWith("wheel1"), "Find the car wheels.");
  EXPECT_TRUE(Any("NormalCar1_FrontLeftWheel")->activeSelf());
  EXPECT_EQ(VariblesGlobal::SelectObject, "");
  EXPECT_EQ(TapWith("wheel2"), "You need petrol.");
  EXPECT_TRUE(Any("NormalCar1_FrontRightWheel")->activeSelf());
  EXPECT_EQ(TapWith("jerrycan"), "You need to find the car keys.");
  EXPECT_EQ(VariblesGlobal::carBenzin, 1);
  // One can is enough to move on to the key, but a second is accepted too and raises the count to
  // 2.
  EXPECT_EQ(TapWith("jerrycan"), "You need to find the car keys.");
  EXPECT_EQ(VariblesGlobal::carBenzin, 2);
  EXPECT_EQ(VariblesGlobal::carKoleso, 2);
}

TEST_F(Car, EscapeSavesProgressAndLoadsTheEnding) {
  // Level starts above the 1 that a first escape records, so an unconditional write would show up
  // as a drop from 2 to 1.
  VariblesGlobal::Level = 2;
  VariblesGlobal::carKoleso = 2;
  VariblesGlobal::carBenzin = 1;
  VariblesGlobal::SelectObject = "keycar";
  h.Press("Car");
  h.Step();
  h.Release();
  // The test steps no frame after Release(), so these checks see the state just as the release
  // left it.
  EXPECT_EQ(VariblesGlobal::Level, 2) << "a finished chapter 2 is kept";
  EXPECT_EQ(VariblesGlobal::Achievement1, 1);
  EXPECT_TRUE(Exists("PanelLoad"));
  EXPECT_EQ(h.Find("PanelLoad")->transform().parent(), &h.Find("Canvas")->transform());
  EXPECT_TRUE(platform::SaveFile::RootExists("save.txt"));
}

TEST_F(Car, FirstEscapeRecordsChapterOne) {
  VariblesGlobal::carKoleso = 2;
  VariblesGlobal::carBenzin = 1;
  VariblesGlobal::SelectObject = "keycar";
  h.Tap("Car");
  EXPECT_EQ(VariblesGlobal::Level, 1);
}

TEST_F(Obstacles, HintVolumeIgnoresOpponentsAndIsUsedUpByThePlayer) {
  // The trigger box is 2 m deep and centred at the origin, so it covers z = -1 to 1. Both walkers
  // start outside it, and the loaded player stands 20 m away.
  std::string volume = R"({"name": "HelpCar", "components": [{"type": "MeshRenderer"},
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "HelpCar"}]})";
  std::string bot = R"({"name": "Grandpa", "tag": "Bot", "position": [0, 0, -5], "components": [
      {"type": "BoxCollider", "size": [0.5, 1.8, 0.5]}, {"type": "Rigidbody", "isKinematic": true}]})";
  // This second object tagged Player has a different name from FPSController, so the volume has to
  // recognise the player without relying on that name.
  std::string walker = R"({"name": "Walker", "tag": "Player", "position": [0, 0, 5], "components": [
      {"type": "BoxCollider", "size": [0.5, 1.8, 0.5]}, {"type": "Rigidbody", "isKinematic": true}]})";
  ASSERT_TRUE(Load(volume + "," + bot + "," + walker, {20, 0, 0}));
  EXPECT_FALSE(h.Find("HelpCar")->GetComponent<engine::MeshRenderer>()->enabled());
  // Moves 0.1 m per frame for 100 frames, which covers the 10 m between z = -5 and 5. The small
  // step keeps the walker overlapping the trigger for many frames instead of jumping across it.
  auto walk = [&](const char* who, float toZ) {
    engine::GameObject* o = h.Find(who);
    for (int i = 0; i < 100; ++i) {
      engine::Vec3 p = o->transform().position();
      p.z += (toZ > p.z ? 0.1f : -0.1f);
      o->transform().SetPosition(p);
      h.Step();
    }
  };
  walk("Grandpa", 5);
  EXPECT_TRUE(Exists("HelpCar")) << "opponents pass through";
  EXPECT_EQ(Hint(), "");
  walk("Walker", -5);
  EXPECT_FALSE(Exists("HelpCar"));
  // Reads the stored text instead of Hint(), because the walk goes on for dozens of frames after
  // the entry and the check should not depend on the box still showing.
  EXPECT_EQ(VariblesGlobal::infoboxText, "It seems that this car can be repaired. Click on it.");
}

TEST_F(Obstacles, HintVolumeEnteredDuringAnotherMessageIsConsumedSilently) {
  std::string volume = R"({"name": "HelpShkaff", "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "HelpShkaff"}]})";
  ASSERT_TRUE(Load(volume, {20, 0, 0}));
  ASSERT_TRUE(game::HintBox::Show(h.world(), "busy"));
  // Calls the handler directly, since the player is 20 m away and no physics contact is needed for
  // this check.
  h.Get<game::HelpShkaff>("HelpShkaff")->OnTriggerEnter(*Player());
  h.Step();
  EXPECT_FALSE(Exists("HelpShkaff"));
  EXPECT_EQ(VariblesGlobal::infoboxText, "busy");
}

TEST_F(Obstacles, RadioTogglesAndSavesTheAchievementOnce) {
  ASSERT_TRUE(Load(R"({"name": "Radio", "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
      {"type": "AudioSource", "clip": "put", "loop": true}, {"type": "RadioAchiv"}]})", {1, 0, 0}));
  auto* source = h.Find("Radio")->GetComponent<engine::AudioSource>();
  EXPECT_EQ(source->volume, 0.0f) << "silent at the start";
  // The 1.5 s hold is far beyond the 0.3 s that ends a tap on most pickups.
  h.Tap("Radio", 1.5f);  // a long press works
  EXPECT_EQ(source->volume, 1.0f);
  EXPECT_EQ(VariblesGlobal::Achievement4, 1);
  std::string save = platform::SaveFile::PathOf("save.txt");
  ASSERT_TRUE(std::filesystem::exists(save));
  // Deleting the file makes a second save detectable: if the next tap saved again, the file would
  // be back.
  std::filesystem::remove(save);
  h.Tap("Radio");
  EXPECT_EQ(source->volume, 0.0f);
  EXPECT_FALSE(std::filesystem::exists(save)) << "the second tap does not save again";
}

TEST_F(Obstacles, ChapterTwoFlightPausesOpponentsUntilItsLastSecond) {
  ASSERT_TRUE(Load(R"({"name": "PromoCam", "position": [0, 2, 0], "components": [{"type": "PromoGame2"}]},
                      {"name": "PromoSphere", "position": [10, 1, 0]}, {"name": "PanelBlock"})", {50, 0, 0}, "game2"));
  EXPECT_TRUE(VariblesGlobal::PauseGame);
  // The checks at 15.9, 16.2 and 17.2 s bracket two separate events: the pause ends between the
  // first two, and the camera and its panel disappear between the last two.
  h.StepSeconds(15.9f);
  EXPECT_TRUE(VariblesGlobal::PauseGame) << "still paused at 15.9 s";
  EXPECT_TRUE(Exists("PanelBlock"));
  h.StepSeconds(0.3f);
  EXPECT_FALSE(VariblesGlobal::PauseGame) << "released in the last second";
  EXPECT_TRUE(Exists("PromoCam"));
  h.StepSeconds(1.0f);
  EXPECT_FALSE(Exists("PromoCam"));
  EXPECT_FALSE(Exists("PanelBlock"));
}

}  // namespace
