/*
 * Loads doors, a grate, a safe and a code lock into a small simulated world and checks who can
 * open them, and how. A typical test builds objects from JSON text, places the player, puts an
 * item name in the global VariblesGlobal::SelectObject, taps or bumps something, then reads
 * component flags, transforms and named sound objects. Time is advanced by hand, so the order of
 * tap, wait and check matters: a sound left from an earlier tap could satisfy or spoil a later
 * check. The code lock tests share a fixture with ten keys, two lamps and a door, and follow the
 * typed digits through global strings.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Events.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/CODE.h"
#include "game/world/Door.h"
#include "game/world/DoorReshetka.h"
#include "game/world/DoorSafe.h"
#include "game/world/DoorV2.h"
#include "game/world/SwingDoor.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::VariblesGlobal;
using worldtest::Item;
using worldtest::Plain;

using Doors = worldtest::WorldTest;

// Degrees about the y axis. A turn of -90 reads back as 270, so expected values for negative
// angles must be written in that form.
float Yaw(engine::GameObject* o) { return o->transform().eulerAngles().y; }

// The two refusals differ. A wrong key is refused with a rattle before distance counts, while the
// right key is silently ignored until the player is near. At 3 m a single tap both clears Lock and
// swings the door by its Angle.
TEST_F(Doors, LockedDoorRattlesFromAfarOpensOnlyWithTheKeyWithinReach) {
  ASSERT_TRUE(Load(Item("Door1", "Door", {0, 0, 0}, R"("Lock": true, "LockNameKey": "KeyDark", "Angle": 90)"),
                   {10, 0, 0}));
  auto* door = h.Get<game::Door>("Door1");
  VariblesGlobal::SelectObject = "KeyRed";
  h.Tap("Door1");
  EXPECT_TRUE(Exists("doorClose")) << "the wrong key rattles at any distance";
  EXPECT_TRUE(door->Lock);
  // The wait outlasts the first rattle. Without it the old doorClose object could still be there
  // when the next tap is expected to make no sound.
  h.StepSeconds(3.0f);

  VariblesGlobal::SelectObject = "KeyDark";
  h.Tap("Door1");
  EXPECT_FALSE(Exists("doorClose"));
  EXPECT_TRUE(door->Lock) << "the right key from 10 m does nothing";
  EXPECT_FALSE(door->Open);

  MovePlayer({3, 0, 0});
  h.Tap("Door1");
  EXPECT_FALSE(door->Lock);
  EXPECT_TRUE(door->Open);
  EXPECT_NEAR(Yaw(h.Find("Door1")), 90.0f, 0.01f);
  EXPECT_EQ(VariblesGlobal::SelectObject, "KeyDark") << "the key stays in the hand";
  EXPECT_TRUE(Exists("doorOpen"));
}

// The typeGO value picks the name of the sound object: "door" gives SoundDoor2, "gate" gives
// doorOpen. From (2, 0, 2) the player is about 2.8 m from DoorA and 3.6 m from DoorB, so both taps
// are within reach without moving.
TEST_F(Doors, DoorSoundFollowsItsType) {
  ASSERT_TRUE(Load(Item("DoorA", "Door", {0, 0, 0}, R"("typeGO": "door")") + "," +
                   Item("DoorB", "Door", {0, 0, 5}, R"("typeGO": "gate")"), {2, 0, 2}));
  h.Tap("DoorA");
  ASSERT_TRUE(Exists("SoundDoor2"));
  // The sound is created where the door stands, not where the player is.
  EXPECT_EQ(h.Find("SoundDoor2")->transform().position(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(Exists("doorOpen"));
  h.Tap("DoorB");
  EXPECT_TRUE(Exists("doorOpen"));
}

TEST_F(Doors, OpeningCreaksAndClosingThuds) {
  ASSERT_TRUE(Load(Item("DoorA", "Door", {0, 0, 0}, R"("typeGO": "door")") + "," +
                   Item("DoorB", "Door", {0, 0, 3}, R"("typeGO": "gate")"), {2, 0, 2}));
  // Gives "(none)" when the object is missing, has no AudioSource or is not playing, so a failed
  // check prints a readable value instead of following a null pointer.
  auto clipOf = [this](const char* sound) {
    engine::GameObject* o = h.Find(sound);
    auto* s = o ? o->GetComponent<engine::AudioSource>() : nullptr;
    return s && s->isPlaying() ? s->clip : std::string("(none)");
  };
  // The first tap opens and the second closes. Both directions use the same sound object name for
  // a given door and differ only in the clip, so the clip has to be compared, not just the
  // object's existence.
  for (const char* door : {"DoorA", "DoorB"}) {
    SCOPED_TRACE(door);
    const char* sound = std::string_view(door) == "DoorA" ? "SoundDoor2" : "doorOpen";
    h.Tap(door);
    EXPECT_EQ(clipOf(sound), "doorOpen");
    h.StepSeconds(2.0f);  // the sound object has gone
    h.Tap(door);
    EXPECT_EQ(clipOf(sound), "doorShut");
    h.StepSeconds(2.0f);
  }
}

// Ridora's body walks into the door's trigger volume.
TEST_F(Doors, OpponentOpensALockedDoorThatStaysLockedForThePlayer) {
  // Two boxes on one object: a solid leaf 0.1 m thick and a trigger 1.2 m deep around it. The
  // trigger reaches out to z -0.6, so a walker meets it well before the leaf.
  std::string door = R"({"name": "Door1", "position": [0, 1, 0], "components": [
      {"type": "BoxCollider", "size": [1, 1.5, 0.1]},
      {"type": "BoxCollider", "isTrigger": true, "size": [1.2, 1.5, 1.2]},
      {"type": "Door", "Lock": true, "LockNameKey": "KeyDark", "Angle": 90}]})";
  std::string bot = R"({"name": "Ridora", "tag": "Bot", "position": [0, 1, -4], "components": [
      {"type": "BoxCollider", "size": [0.5, 1.8, 0.5]}, {"type": "Rigidbody", "isKinematic": true}]})";
  ASSERT_TRUE(Load(door + "," + bot, {3, 1, 0}));
  auto* d = h.Get<game::Door>("Door1");
  engine::GameObject* ridora = h.Find("Ridora");
  // Ridora's box is 0.25 m deep in front of her centre, so she enters the trigger once her centre
  // passes z -0.85. From -4 in steps of 0.1 that is the 32nd step; the limit of 40 ends the loop
  // if the door stays shut.
  for (int i = 0; i < 40 && !d->Open; ++i) {
    ridora->transform().SetPosition(ridora->transform().position() + engine::Vec3{0, 0, 0.1f});
    h.Step();
  }
  EXPECT_TRUE(d->Open) << "an opponent opens the closed door";
  EXPECT_TRUE(d->Lock) << "and it stays locked";
  // The angle is recorded rather than assumed, so the later check shows only that the player's
  // press did not move the door.
  float openYaw = Yaw(h.Find("Door1"));
  h.StepSeconds(1.0f);

  // Press and release are split here, where Tap would do both, so that the pressed object can be
  // read while the pointer is still down. This proves the press landed on the door and not on
  // Ridora beside it.
  h.Press("Door1");
  engine::GameObject* pressed = engine::WorldPointer::Of(h.world()).pressedObject(0);
  EXPECT_EQ(pressed ? pressed->name() : "<none>", "Door1");
  h.Step();
  h.Release();
  h.Step();
  EXPECT_TRUE(Exists("doorClose")) << "the player without the key hears the rattle";
  EXPECT_TRUE(d->Open) << "and cannot close it";
  EXPECT_NEAR(Yaw(h.Find("Door1")), openYaw, 0.01f);
}

// The level's door prefabs: the volume an opponent opens a door by is a child
// of the door; walking into it (short of the leaf itself) opens the door.
TEST_F(Doors, AnOpponentWalkingIntoADoorPrefabsOpeningVolumeOpensIt) {
  for (const char* prefab : {"Props/Door", "Props/DoorLocked", "Props/DoorGame2"}) {
    SCOPED_TRACE(prefab);
    std::string door = std::string(R"({"prefab": ")") + prefab +
                       R"(", "name": "Door1", "position": [0, 0, 0], "scale": [1.3, 1.09, 1.0]})";
    std::string bot = R"({"name": "Ridora", "tag": "Bot", "position": [0.65, 1, -3], "components": [
        {"type": "BoxCollider", "size": [0.5, 1.8, 0.5]}, {"type": "Rigidbody", "isKinematic": true}]})";
    ASSERT_TRUE(Load(door + "," + bot, {3, 1, 3}));
    // Fetched as SwingDoor so that one loop can read the Open flag of all three prefabs.
    auto* d = h.Find("Door1")->GetComponent<game::SwingDoor>();
    ASSERT_NE(d, nullptr);
    engine::GameObject* ridora = h.Find("Ridora");
    // her front stops 0.2 m short of the leaf, inside the volume but clear of the leaf's collider
    while (ridora->transform().position().z < -0.45f && !d->Open) {
      // From z -3 to the stop at -0.45 is about 51 steps of 0.05, so the loop ends even if the
      // door does not open.
      ridora->transform().SetPosition(ridora->transform().position() + engine::Vec3{0, 0, 0.05f});
      h.Step();
    }
    // Extra steps leave room for a contact made by the very last move to reach the door before the
    // check.
    h.Step(2);
    EXPECT_TRUE(d->Open) << "an opponent in front of the door opens it";
  }
}

// With the door open, a tap aimed past its leaf (through the volume around it)
// reaches what lies behind: the volume is on "Ignore Raycast".
TEST_F(Doors, ATapAimedPastAnOpenDoorsLeafReachesWhatLiesBehindIt) {
  ASSERT_TRUE(Load(R"({"prefab": "Props/Door", "name": "Door1", "position": [0, 0, 0], "scale": [1.3, 1.09, 1.0]},
                      {"name": "Note", "position": [0.15, 1.2, -2.2], "components": [
                          {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})",
                   {0.15f, 1, 1.5f}));
  // Called directly, so the setup depends on neither reach nor a tap hitting the leaf.
  h.Find("Door1")->GetComponent<game::Door>()->OpenClose();
  h.Step();
  // the open leaf lies along -z from the hinge; the aim passes 0.15 m beside it
  const engine::Vec3 eye{0.15f, 1.5f, 1.5f};
  const engine::Vec3 aim = h.Find("Note")->transform().position();
  // The ray keeps x at 0.15 and drops 0.3 m over 3.7 m, so it crosses the doorway at z 0 at a
  // height of about 1.38 and then meets the note's box.
  engine::GameObject* hit = engine::WorldPointer::Of(h.world()).Target(engine::Ray{eye, (aim - eye).Normalized()});
  EXPECT_EQ(hit ? hit->name() : "<nothing>", "Note");
}

// Lock holds back taps only; an opponent's bump gets past it. This door turns about x, not y,
// which is why the angle is read from eulerAngles().x.
TEST_F(Doors, DoorV2ToggledByEachOpponentBumpAndDeafToLockedTaps) {
  ASSERT_TRUE(Load(Item("Hatch", "DoorV2", {0, 0, 0}, R"("Lock": true, "Angle": 80)") + "," +
                   Plain("Grandpa", {0, 0, 2}, R"("tag": "Bot")"), {2, 0, 0}));
  auto* hatch = h.Get<game::DoorV2>("Hatch");
  engine::Vec3 start = h.Find("Hatch")->transform().eulerAngles();
  h.Tap("Hatch");
  EXPECT_FALSE(hatch->Open) << "a locked DoorV2 ignores taps";

  // The collision is built by hand with only the other object filled in, so no physics contact is
  // needed and the two bumps can follow each other directly.
  engine::Collision bump;
  bump.other = h.Find("Grandpa");
  hatch->OnCollisionEnter(bump);
  EXPECT_TRUE(hatch->Open);
  EXPECT_NEAR(h.Find("Hatch")->transform().eulerAngles().x, 80.0f, 0.01f);
  // The same bump with no step in between closes the hatch again, so there is no pause during
  // which a second bump is ignored.
  hatch->OnCollisionEnter(bump);
  EXPECT_FALSE(hatch->Open);
  engine::Vec3 end = h.Find("Hatch")->transform().eulerAngles();
  EXPECT_NEAR(end.x, start.x, 0.01f);
  EXPECT_NEAR(end.y, start.y, 0.01f);

  engine::Collision player;
  player.other = Player();
  // The hatch is closed at this point, so a player bump that counted would show up as Open turning
  // true.
  hatch->OnCollisionEnter(player);
  EXPECT_FALSE(hatch->Open) << "only opponents bump it";
}

// Opening does three things in one tap: it lowers the grate by 0.62 m, tilts it 60 degrees about x
// and switches its collider off.
TEST_F(Doors, GrateOpensOnceSinksAndIsInertAfterwards) {
  ASSERT_TRUE(Load(Item("Grate", "DoorReshetka", {0, 1, 0}, R"("Angle": 60)"), {2, 1, 0}));
  auto* grate = h.Get<game::DoorReshetka>("Grate");
  h.Tap("Grate");
  EXPECT_EQ(Hint(), "You need a crowbar.");
  EXPECT_FALSE(grate->Open);
  ClearHint();

  VariblesGlobal::SelectObject = "Crowbar";
  h.Tap("Grate");
  EXPECT_TRUE(grate->Open);
  EXPECT_NEAR(h.Find("Grate")->transform().position().y, 1.0f - 0.62f, 1e-4f);
  EXPECT_NEAR(h.Find("Grate")->transform().eulerAngles().x, 60.0f, 0.01f);
  EXPECT_FALSE(h.Find("Grate")->GetComponent<engine::BoxCollider>()->enabled());
  h.StepSeconds(1.0f);
  h.Tap("Grate");
  EXPECT_TRUE(grate->Open) << "no second call";
  // A second opening would have lowered it again, from 0.38 to -0.24, so the height shows the tap
  // had no effect even though Open alone could not.
  EXPECT_NEAR(h.Find("Grate")->transform().position().y, 0.38f, 1e-4f);
}

// The grate closes the cellar's fuel room to walkers until it is pried open:
// its obstacle tilts and sinks with it, so opening must switch it off.
TEST_F(Doors, OpenGrateLetsWalkersThrough) {
  // The floor's top lies at y 0. The walls cover z 0.8 to 3.6 on both sides and run past the
  // floor's edges at 3, so the 1.6 m gap holding the grate is the only way across.
  ASSERT_TRUE(Load(R"({"name": "Floor", "position": [0, -0.1, 0], "scale": [12, 0.2, 6],
                       "components": [{"type": "BoxCollider"}]},
                      {"name": "WallN", "position": [0, 1.2, 2.2], "scale": [0.3, 2.4, 2.8], "components": [{"type": "BoxCollider"}]},
                      {"name": "WallS", "position": [0, 1.2, -2.2], "scale": [0.3, 2.4, 2.8], "components": [{"type": "BoxCollider"}]},
                      {"prefab": "Props/DoorReshetka", "name": "Grate", "position": [0, 1.1, 0], "rotation": [0, 90, 0],
                       "scale": [1.3, 2.2, 1.0]},
                      {"name": "Eye", "position": [1.4, 1.1, 0], "rotation": [0, -90, 0], "components": [{"type": "Camera"}]})",
                   {1.5, 1, 0}));
  auto& nav = h.world().GetSystem<engine::NavigationSystem>();
  ASSERT_TRUE(nav.Bake());
  h.Step(2);
  std::vector<engine::Vec3> corners;
  bool partial = false;
  // CalculatePath also returns true for a route that stops short of the goal, so the partial flag,
  // not the return value, tells whether the grate blocks the way.
  ASSERT_TRUE(nav.CalculatePath({-4, 0, 0}, {4, 0, 0}, corners, &partial));
  EXPECT_TRUE(partial) << "the closed grate bars the way";

  VariblesGlobal::SelectObject = "Crowbar";
  h.Tap("Grate");
  ASSERT_TRUE(h.Get<game::DoorReshetka>("Grate")->Open);
  h.Step(2);
  EXPECT_FALSE(h.Find("Grate")->GetComponent<engine::NavMeshObstacle>()->enabled());
  // The mesh is not baked again, so the way must come free from the disabled obstacle alone.
  ASSERT_TRUE(nav.CalculatePath({-4, 0, 0}, {4, 0, 0}, corners, &partial));
  EXPECT_FALSE(partial) << "the open grate leaves the way free";
}

// The item in hand is judged at release, not at press: swapping it away while the pointer is down
// cancels the opening.
TEST_F(Doors, GrateNeedsTheCrowbarStillInHandOnRelease) {
  ASSERT_TRUE(Load(Item("Grate", "DoorReshetka", {0, 1, 0}), {2, 1, 0}));
  VariblesGlobal::SelectObject = "Crowbar";
  h.Press("Grate");
  h.Step();
  VariblesGlobal::SelectObject = "";
  h.Release();
  h.Step();
  EXPECT_FALSE(h.Get<game::DoorReshetka>("Grate")->Open);
}

// One tap moves the safe door 1.34 m along x and turns it; the next undoes both. The screwdriver
// stays selected for the closing tap. The player at z 3 is then about 3.3 m from the shifted door.
TEST_F(Doors, SafeDoorSlidesOpenAndBackOnlyWithTheScrewdriver) {
  ASSERT_TRUE(Load(Item("Safe", "DoorSafe", {0, 0, 0}, R"("Angle": -90)"), {0, 0, 3}));
  auto* safe = h.Get<game::DoorSafe>("Safe");
  h.Tap("Safe");
  EXPECT_EQ(Hint(), "You need something sharp to break the safe. \nA screwdriver will do.");
  EXPECT_FALSE(safe->Open);
  EXPECT_EQ(h.Find("Safe")->transform().position(), (engine::Vec3{0, 0, 0}));
  ClearHint();

  VariblesGlobal::SelectObject = "Screwdriver";
  h.Tap("Safe");
  EXPECT_TRUE(safe->Open);
  EXPECT_NEAR(h.Find("Safe")->transform().position().x, 1.34f, 1e-4f);
  EXPECT_NEAR(Yaw(h.Find("Safe")), 270.0f, 0.01f);
  EXPECT_TRUE(Exists("safeclick"));
  h.StepSeconds(1.0f);
  // 1.34 m along x leaves the player within 4 m
  h.Tap("Safe");
  EXPECT_FALSE(safe->Open);
  EXPECT_NEAR(h.Find("Safe")->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(Yaw(h.Find("Safe")), 0.0f, 0.01f);
}

// ---- code lock ---------------------------------------------------------------

class CodeLock : public worldtest::WorldTest {
 protected:
  // The code is fixed so the tests know which digits to type. The keys stand 0.6 m apart from z
  // -2.7 (Key0) to 2.7 (Key9), centred on the player, so the outermost are about 2.9 m away and
  // can be pressed without moving.
  void SetUp() override {
    WorldTest::SetUp();
    VariblesGlobal::CODEnumberGenerate = "1234";
    std::string objects;
    for (int d = 0; d < 10; ++d)
      objects += Item("Key" + std::to_string(d), "CODE", {0, 1, 0.6f * d - 2.7f}, R"("NameB": ")" + std::to_string(d) + "\"") + ",";
    objects += Plain("CodeColorRed", {0, 2, 0}, R"("components": [{"type": "MeshRenderer"}])") + ",";
    objects += Plain("CodeColorGreen", {0, 2, 0.3}, R"("components": [{"type": "MeshRenderer"}])") + ",";
    objects += Item("CodeDoor", "DoorCode", {0, 0, -3}, R"("Angle": 90)");
    ASSERT_TRUE(Load(objects, {1, 1, 0}));
  }
  // Taps the key named after each character in turn. The default hold of 0.05 s counts as a tap; a
  // hold of 0.5 s presses the key but types nothing.
  void Type(const std::string& digits, float hold = 0.05f) {
    for (char c : digits) {
      h.Tap(std::string("Key") + c, hold);
      h.Step(5);
    }
  }
  // A lamp counts as lit when its MeshRenderer is enabled; the name must be that of a loaded lamp.
  bool Lamp(const char* name) { return h.Find(name)->GetComponent<engine::MeshRenderer>()->enabled(); }
};

// Both lamps are loaded with the same plain renderer, so the green one being dark comes from the
// game's own code and not from the test data.
TEST_F(CodeLock, GreenLampIsOffAtTheStart) {
  EXPECT_TRUE(Lamp("CodeColorRed"));
  EXPECT_FALSE(Lamp("CodeColorGreen"));
}

TEST_F(CodeLock, SlidingWindowOpensOnTheTapThatCompletesTheCode) {
  // Only the last four digits are kept. After 9123 the lock is still closed; typing 4 pushes the 9
  // out and leaves 1234, so no reset is needed after a wrong start.
  Type("9123");
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "CLOSE");
  Type("4");
  EXPECT_EQ(VariblesGlobal::CODEnumber, "1234");
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
  EXPECT_FALSE(Lamp("CodeColorRed"));
  EXPECT_TRUE(Lamp("CodeColorGreen"));
  EXPECT_TRUE(Exists("openCode"));
  EXPECT_TRUE(h.Get<game::CODE>("Key4")->ActivateCode);
}

TEST_F(CodeLock, AWrongDigitInTheMiddleOpensNothingUntilTheLastFourMatch) {
  Type("12534");
  EXPECT_EQ(VariblesGlobal::CODEnumber, "2534");
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "CLOSE");
  // From 2534 the window passes through 5341, 3412 and 4123 before it reads 1234, so the lock
  // opens on the last of these taps.
  Type("1234");
  EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
}

// Springing back and typing are separate: a slow release returns the key from 0.015 to 0 but
// records no digit and makes no beep.
TEST_F(CodeLock, SlowPressesTypeNothingAndTheKeysSpringBack) {
  h.Press("Key1");
  h.Step();
  EXPECT_NEAR(h.Find("Key1")->transform().position().x, 0.015f, 1e-5f) << "pressed in";
  h.StepSeconds(0.5f);
  h.Release();
  h.Step();
  EXPECT_NEAR(h.Find("Key1")->transform().position().x, 0.0f, 1e-5f);
  Type("234", 0.5f);
  EXPECT_EQ(VariblesGlobal::CODEnumber, "");
  EXPECT_FALSE(Exists("soundBeep"));
}

TEST_F(CodeLock, KeyReleasedOutOfReachStaysIn) {
  h.Press("Key1");
  h.Step();
  // The player goes from about 2.3 m to 5.4 m from Key1 while holding it. Reach is checked again
  // at release, and failing it skips both the digit and the return movement.
  MovePlayer({5, 1, 0});
  h.Release();
  h.Step();
  EXPECT_NEAR(h.Find("Key1")->transform().position().x, 0.015f, 1e-5f);
  EXPECT_EQ(VariblesGlobal::CODEnumber, "");
}

TEST_F(CodeLock, CodeDoorIsSilentUntilTheCodeThenOpensAndCloses) {
  MovePlayer({0, 0, -1});
  h.Tap("CodeDoor");
  EXPECT_FALSE(Exists("SoundDoor2"));
  EXPECT_NEAR(Yaw(h.Find("CodeDoor")), 0.0f, 0.01f);

  // The digits are typed from the fixture's starting place, then the player returns to 2 m from
  // the door.
  MovePlayer({1, 1, 0});
  Type("1234");
  MovePlayer({0, 0, -1});
  // The unlocked state must survive this wait, as the door is opened only afterwards.
  h.StepSeconds(3.0f);
  h.Tap("CodeDoor");
  EXPECT_TRUE(Exists("SoundDoor2"));
  EXPECT_NEAR(Yaw(h.Find("CodeDoor")), 90.0f, 0.01f);
  h.StepSeconds(0.5f);
  h.Tap("CodeDoor");
  EXPECT_NEAR(Yaw(h.Find("CodeDoor")), 0.0f, 0.01f);
}

}  // namespace

namespace {

using worldtest::Plain;

// Every prop prefab of the levels loads, and the real keypad works under a finger.
TEST_F(Doors, PropPrefabsLoadCleanly) {
  std::vector<std::string> errors;
  int checked = 0;
  for (const std::string& path : h.content().ResourcePaths()) {
    // rfind with position 0 tests for a prefix, so everything under Props/ is taken along with the
    // few named resources.
    bool mine = path.rfind("Props/", 0) == 0 || path == "BochkaEmu" || path == "BoxEmu" || path == "WallEmu" ||
                path == "CameraLaddern" || path == "UI/PanelLoad" || path == "UI/IcoBankaEnergy" ||
                path == "UI/PanelSafeZone";
    if (!mine) continue;
    ++checked;
    h.content().CheckResource(path, errors);
  }
  // Guards against an empty or wrongly filtered list, with which the test would pass without
  // having checked anything.
  EXPECT_GT(checked, 50);
  // Errors are gathered first and reported one by one, so a single run lists every broken prefab
  // instead of stopping at the first.
  for (const auto& e : errors) ADD_FAILURE() << e;
}

// Runs on Doors rather than CodeLock, whose SetUp would already load keys and a lamp also called
// CodeColorGreen. The prefab brings its own lamp and keys, named CodeKey plus the digit.
TEST_F(Doors, KeypadPrefabOpensTheLockWithTheDrawnCode) {
  game::VariblesGlobal::CODEnumberGenerate = "2580";
  ASSERT_TRUE(Load(R"({"prefab": "Props/Keypad", "name": "Keypad", "position": [0, 1.5, 0]},
                      {"name": "Eye", "position": [0.6, 1.55, 0], "rotation": [0, -90, 0], "components": [{"type": "Camera"}]})",
                   {1, 1, 0}));
  EXPECT_FALSE(h.Find("CodeColorGreen")->GetComponent<engine::MeshRenderer>()->enabled());
  for (char c : std::string("2580")) {
    h.Tap(std::string("CodeKey") + c, 0.05f);
    h.Step(3);
  }
  EXPECT_EQ(game::VariblesGlobal::CODEnumber, "2580");
  EXPECT_EQ(game::VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
  EXPECT_TRUE(h.Find("CodeColorGreen")->GetComponent<engine::MeshRenderer>()->enabled());
}

}  // namespace
